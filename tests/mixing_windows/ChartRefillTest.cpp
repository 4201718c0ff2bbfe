// A chart drawn again on a shown window (after an edit, and after Undo as a
// user makes it) looks as a first fill draws it: one measure axis and one
// value axis, both on every line, and the legend naming every channel with
// a line in the channel's colour. Undo put the volume view's measure axis
// on the chart twice and lost its legend.

#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>
#include <set>

#include "MixingWindowsFixture.h"
#include "mixing/windows/ChannelColours.h"
#include "mixing/windows/frmEffectsView.h"
#include "mixing/windows/frmPanView.h"
#include "mixing/windows/frmTempoView.h"
#include "mixing/windows/frmVolume.h"
#include "support/WaitUntil.h"

namespace kantibo {
namespace {

using namespace test;

constexpr uint32_t kMeasure = 1920;  // 4/4 at 480 ticks a quarter
constexpr int kMeasures = 24;

// Every channel with a volume, a pan and reverb, and a tempo and a volume
// change halfway; no chorus and no sustain.
std::vector<Event> SixteenChannelSong() {
    std::vector<Event> events = {TimeSignature(0, 4, 2), Tempo(0, 500000)};
    for (int channel = 0; channel < 16; ++channel) {
        events.push_back(Controller(0, channel, 7, 40 + channel * 5));
        events.push_back(Controller(0, channel, 10, 8 + channel * 7));
        events.push_back(Controller(0, channel, 91, 20 + channel * 5));
        events.push_back(NoteOn(0, channel, 40 + channel, 90));
    }
    events.push_back(Tempo(kMeasure * kMeasures / 2, 400000));
    events.push_back(Controller(0, 3, 7, 20));
    for (int channel = 0; channel < 16; ++channel)
        events.push_back(NoteOff(channel == 0 ? kMeasure * kMeasures / 2 : 0, channel, 40 + channel));
    events.push_back(EndOfTrack(0));
    return events;
}

std::set<QString> AllChannels() {
    std::set<QString> names;
    for (int channel = 1; channel <= 16; ++channel) names.insert(QString("C%1").arg(channel));
    return names;
}

// Pixels of the picture within `area` drawn in (nearly) `colour`.
int PixelsOf(const QImage& picture, const QRect& area, const QColor& colour) {
    int count = 0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                    std::abs(p.blue() - colour.blue()) <= 24)
                ++count;
        }
    return count;
}

// Pixels that differ between two pictures; all of them when the sizes differ.
int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++count;
    return count;
}

QImage Picture(QChartView& view) {
    QCoreApplication::processEvents();
    return view.grab().toImage();
}

// Read from the chart: one axis each way, the measure axis under every line
// with the value axis. Read from the widgets and the picture: the legend
// entries shown, each inside the chart, off the plot and showing its
// channel's colour.
void ExpectOneAxisEachWayAndTheLegend(QChartView& view, const std::set<QString>& legend) {
    QChart& chart = *view.chart();
    const QList<QAbstractAxis*> across = chart.axes(Qt::Horizontal);
    const QList<QAbstractAxis*> up = chart.axes(Qt::Vertical);
    ASSERT_EQ(across.size(), 1) << "one measure axis";
    ASSERT_EQ(up.size(), 1) << "one value axis";
    EXPECT_EQ(across.front()->titleText(), "Measure");
    for (QAbstractSeries* series : chart.series()) {
        const QList<QAbstractAxis*> attached = series->attachedAxes();
        EXPECT_EQ(attached.size(), 2) << series->name().toStdString();
        EXPECT_TRUE(attached.contains(across.front())) << series->name().toStdString();
        EXPECT_TRUE(attached.contains(up.front())) << series->name().toStdString();
    }
    const QImage picture = Picture(view);
    const QRect plot = view.mapFromScene(chart.plotArea()).boundingRect();
    std::set<QString> shown;
    for (QLabel* entry : view.findChildren<QLabel*>()) {
        if (!entry->isVisibleTo(&view)) continue;
        const std::string name = entry->objectName().toStdString();
        shown.insert(entry->objectName());
        const QRect place(entry->mapTo(&view, QPoint(0, 0)), entry->size());
        EXPECT_FALSE(place.isEmpty()) << name;
        EXPECT_TRUE(view.rect().contains(place)) << name << " lies inside the chart";
        EXPECT_FALSE(plot.intersects(place)) << name << " keeps off the plot";
        EXPECT_GE(PixelsOf(picture, place, ChannelColour(entry->objectName().mid(1).toInt())), 4)
            << name << "'s colour in the legend";
    }
    EXPECT_EQ(shown, legend);
}

struct ShownChart {
    std::string name;
    QChartView* chart;
    std::set<QString> legend;
    QImage first;
};

class ChartRefill : public MixingWindows {
protected:
    void SetUp() override {
        MixingWindows::SetUp();
        if (HasFatalFailure()) return;
        LoadBuilt(SixteenChannelSong());
        ASSERT_GE(m.song.MeasureCount, kMeasures);
    }
    // An edit of the first volume event (C1), made in the volume view's list.
    void EditFirstVolume(frmVolume& volume) {
        ui.inputAnswers.push_back("20");
        volume.ListView1_ItemClick(volume.findChild<QTreeWidget*>("ListView1")->topLevelItem(0));
        ASSERT_EQ(m.tables.Vol.Value[1].front(), 20);
    }
};

TEST_F(ChartRefill, AnEditRefillsTheVolumeChartAsAFreshWindowFillsIt) {
    frmVolume volume(Services());
    volume.show();
    WaitUntil([&] { return volume.isVisible(); });
    auto* chart = volume.findChild<QChartView*>("MSChart1");
    ASSERT_NE(chart, nullptr);
    const QImage loaded = Picture(*chart);

    EditFirstVolume(volume);
    frmVolume fresh(Services());
    fresh.show();
    WaitUntil([&] { return fresh.isVisible(); });
    ExpectOneAxisEachWayAndTheLegend(*chart, AllChannels());
    const QImage edited = Picture(*chart);
    EXPECT_GT(DifferentPixels(edited, loaded), 0) << "the chart shows the edit";
    EXPECT_EQ(DifferentPixels(edited, Picture(*fresh.findChild<QChartView*>("MSChart1"))), 0);
    Screenshot(volume, "frmVolume_chart_after_edit");
}

TEST_F(ChartRefill, UndoLeavesEveryChartAsItsFirstFill) {
    frmVolume volume(Services());
    frmPanView pan(Services());
    frmEffectsView effects(Services());
    frmTempoView tempo(Services());
    std::vector<ShownChart> charts;
    for (QWidget* window : std::initializer_list<QWidget*>{&volume, &pan, &effects, &tempo}) {
        window->show();
        WaitUntil([&] { return window->isVisible(); });
        for (QChartView* chart : window->findChildren<QChartView*>())
            charts.push_back({window->objectName().toStdString() + " " + chart->objectName().toStdString(), chart, {}, {}});
    }
    ASSERT_EQ(charts.size(), 6u) << "volume, pan, three effects and tempo";
    const std::vector<std::set<QString>> legends = {AllChannels(), AllChannels(), AllChannels(), {}, {}, {}};
    for (size_t c = 0; c < charts.size(); ++c) {
        SCOPED_TRACE(charts[c].name + " first filled");
        charts[c].legend = legends[c];
        charts[c].first = Picture(*charts[c].chart);
        ExpectOneAxisEachWayAndTheLegend(*charts[c].chart, charts[c].legend);
    }
    Screenshot(volume, "frmVolume_chart_first_fill");

    EditFirstVolume(volume);
    volume.findChild<QPushButton*>("cmdUndo")->click();

    for (const ShownChart& shown : charts) {
        SCOPED_TRACE(shown.name + " after Undo");
        ExpectOneAxisEachWayAndTheLegend(*shown.chart, shown.legend);
        EXPECT_EQ(DifferentPixels(Picture(*shown.chart), shown.first), 0) << "drawn as at the first fill";
    }
    Screenshot(volume, "frmVolume_chart_after_undo");
    Screenshot(pan, "frmPanView_chart_after_undo");
    Screenshot(effects, "frmEffectsView_chart_after_undo");
    Screenshot(tempo, "frmTempoView_chart_after_undo");
}

}  // namespace
}  // namespace kantibo
