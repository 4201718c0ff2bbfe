// The mixing views of a style that plays on all sixteen channels: the value
// columns stay in sight beside the long style labels, the labels are read
// whole, every channel with a line is named in the charts' legends, and
// each channel draws in a colour of its own, the same in every chart.

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTreeWidget>
#include <array>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "MixingWindowsFixture.h"
#include "mixing/ChannelLabels.h"
#include "mixing/windows/frmEffectsView.h"
#include "mixing/windows/frmPanView.h"
#include "mixing/windows/frmVolume.h"
#include "support/StyleImageBuilder.h"

namespace kantibo {
namespace {

using namespace test;

// Each channel gets a voice, a volume, a pan, reverb and chorus, and plays
// a part of "Main A".
Bytes SixteenChannelStyleImage() {
    std::vector<Event> track = {Marker(0, "SFF1"), Tempo(0, 500000), Marker(0, "Main A")};
    for (int channel = 0; channel < 16; ++channel) {
        track.push_back(Controller(0, channel, 0, 0));
        track.push_back(Controller(0, channel, 32, 0));
        track.push_back(ProgramChange(0, channel, channel * 7));
        track.push_back(Controller(0, channel, 7, 60 + channel * 4));
        track.push_back(Controller(0, channel, 10, 8 + channel * 7));
        track.push_back(Controller(0, channel, 91, 20 + channel * 5));
        track.push_back(Controller(0, channel, 93, 10 + channel * 6));
    }
    for (int channel = 0; channel < 16; ++channel) track.push_back(NoteOn(0, channel, 48 + channel, 90));
    track.push_back(Controller(1920 * 4, 3, 7, 50));
    for (int channel = 0; channel < 16; ++channel) track.push_back(NoteOff(channel == 0 ? 1920 * 4 : 0, channel, 48 + channel));
    track.push_back(EndOfTrack(0));
    // Two sources on each of the eight parts, so every label names its part.
    Bytes parts = Sdec("Main A");
    for (int source = 0; source < 16; ++source) {
        const Bytes part = Ctab({.source = source, .name = "Part    ", .destination = 8 + source % 8});
        parts.insert(parts.end(), part.begin(), part.end());
    }
    const Bytes casm = Casm({Cseg({parts})});
    return StyleImage(track, {casm});
}

class SixteenChannelStyle : public MixingWindows {
protected:
    void SetUp() override {
        MixingWindows::SetUp();
        if (HasFatalFailure()) return;
        Load(WriteBytes(folder.file("Sixteen.sty"), SixteenChannelStyleImage()));
        ASSERT_TRUE(m.file.IsStyle);
        for (int channel = 1; channel <= 16; ++channel) ASSERT_EQ(m.tables.Vol.count(channel) > 0, true) << channel;
    }
};

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The value column lies wholly inside the list's viewport.
void ExpectValueColumnInSight(QTreeWidget& list) {
    const int value = list.columnCount() - 1;
    const int right = list.header()->sectionViewportPosition(value) + list.columnWidth(value);
    EXPECT_LE(right, list.viewport()->width()) << list.objectName().toStdString();
    EXPECT_GE(list.header()->sectionViewportPosition(value), 0);
}

TEST_F(SixteenChannelStyle, VolumeViewKeepsTheValuesInSightAndShowsTheLabelsWhole) {
    frmVolume view(Services());
    Screenshot(view, "frmVolume_style16");
    ExpectValueColumnInSight(*view.findChild<QTreeWidget*>("ListView1"));
    for (int channel = 1; channel <= 16; ++channel) {
        auto* label = view.findChild<QLabel*>(QString("Label1_%1").arg(channel - 1));
        EXPECT_EQ(label->toolTip().toStdString(), label->text().toStdString()) << channel;
        EXPECT_TRUE(label->text().endsWith("-" + QString::fromStdString(Trimmed(StylePartText(9 + (channel - 1) % 8)))))
            << label->text().toStdString();
    }
}

TEST_F(SixteenChannelStyle, PanViewKeepsTheValuesInSight) {
    frmPanView view(Services());
    Screenshot(view, "frmPanView_style16");
    ExpectValueColumnInSight(*view.findChild<QTreeWidget*>("ListView1"));
}

TEST_F(SixteenChannelStyle, EffectsLegendsNameEveryChannelWithALine) {
    frmEffectsView view(Services());
    Screenshot(view, "frmEffectsView_style16");
    for (int i = 0; i < 2; ++i) {
        auto* chart = view.findChild<QChartView*>(QString("MSChart1_%1").arg(i));
        ASSERT_NE(chart, nullptr);
        for (int channel = 1; channel <= 16; ++channel) {
            auto* entry = chart->findChild<QLabel*>(QString("C%1").arg(channel));
            ASSERT_NE(entry, nullptr) << i << " C" << channel;
            EXPECT_TRUE(entry->isVisible()) << i << " C" << channel;
            const QRect shown(entry->mapTo(chart, QPoint(0, 0)), entry->size());
            EXPECT_TRUE(chart->rect().contains(shown)) << i << " C" << channel << " lies inside the chart";
        }
    }
    auto* sustain = view.findChild<QChartView*>("MSChart1_2");
    EXPECT_EQ(sustain->findChild<QLabel*>("C1"), nullptr) << "no sustain events, no legend entries";
}

// The colour each of a chart's sixteen lines is drawn in, in channel order.
std::vector<QColor> LineColours(QChartView& view) {
    std::vector<QColor> colours;
    for (QAbstractSeries* series : view.chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(series)) colours.push_back(line->pen().color());
    return colours;
}

// How much light a colour gives, as the eye weighs it (0 black, 1 white).
double Luminance(const QColor& c) {
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How far apart two colours look: the distance in CIE L*a*b*.
double ColourDistance(const QColor& a, const QColor& b) {
    const auto lab = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        const double r = linear(c.redF()), g = linear(c.greenF()), bl = linear(c.blueF());
        const double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
        const double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
        const double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Pixels of the chart's plot area drawn in (nearly) `colour`.
int PixelsOf(const QImage& picture, const QRect& area, const QColor& colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                    std::abs(p.blue() - colour.blue()) <= 24)
                ++count;
        }
    return count;
}

// The plot area of a chart as drawn, in the view's pixels.
QRect PlotArea(QChartView& view, const QImage& picture) {
    return view.mapFromScene(view.chart()->plotArea()).boundingRect().intersected(picture.rect());
}

// The colour most of a chart's plot area is drawn in: its background.
QColor PlotBackground(QChartView& view) {
    const QImage picture = view.grab().toImage();
    const QRect plot = PlotArea(view, picture);
    std::map<QRgb, int> counts;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x) ++counts[picture.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? QColor(Qt::white) : QColor::fromRgb(most->first);
}

TEST_F(SixteenChannelStyle, EachChannelDrawsInItsOwnColourTheSameInEveryChart) {
    frmVolume volume(Services());
    frmPanView pan(Services());
    frmEffectsView effects(Services());
    auto* volumeChart = volume.findChild<QChartView*>("MSChart1");
    auto* panChart = pan.findChild<QChartView*>("MSChart1");
    ASSERT_NE(volumeChart, nullptr);
    ASSERT_NE(panChart, nullptr);
    const std::vector<QColor> colours = LineColours(*volumeChart);
    ASSERT_EQ(colours.size(), 16u);
    std::set<QRgb> distinct;
    for (const QColor& c : colours) distinct.insert(c.rgb());
    EXPECT_EQ(distinct.size(), 16u) << "sixteen different colours";
    EXPECT_EQ(LineColours(*panChart), colours) << "the pan chart as the volume chart";
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(LineColours(*effects.findChild<QChartView*>(QString("MSChart1_%1").arg(i))), colours) << i;

    volume.show();
    QCoreApplication::processEvents();
    const QColor background = PlotBackground(*volumeChart);
    for (size_t c = 0; c < colours.size(); ++c) {
        EXPECT_GE(Contrast(colours[c], background), 3.0) << "C" << c + 1 << " against the background";
        if (c + 1 < colours.size()) {
            EXPECT_GE(ColourDistance(colours[c], colours[c + 1]), 30.0) << "C" << c + 1 << " and C" << c + 2;
        }
    }

    // On the picture of each chart every channel's colour shows in the plot.
    for (QChartView* view : {volumeChart, panChart}) {
        view->window()->show();
        QCoreApplication::processEvents();
        const QImage picture = view->grab().toImage();
        const QRect plot = PlotArea(*view, picture);
        for (size_t c = 0; c < colours.size(); ++c)
            EXPECT_GE(PixelsOf(picture, plot, colours[c]), 10) << view->window()->objectName().toStdString() << " C" << c + 1;
    }
    Screenshot(volume, "frmVolume_style16_colours");
}

}  // namespace
}  // namespace kantibo
