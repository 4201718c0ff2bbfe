#include "mixing/windows/MixingWidgets.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

#include "foundation/FormPosition.h"
#include "mixing/ValueEntry.h"
#include "mixing/windows/ChannelChartView.h"
#include "mixing/windows/ChannelColours.h"
#include "platform/windows/FormPositionWindow.h"
#include "voices/VoiceRowModel.h"

namespace kantibo {
namespace {

// A step of 1, 2 or 5 times a power of ten that gives at most ten marks.
int MeasureStep(int32_t measures) {
    for (int power = 1;; power *= 10)
        for (int step : {1, 2, 5})
            if (measures / (step * power) <= 10) return step * power;
}

void SetMeasureScale(QValueAxis& axis, int32_t measures) {
    axis.setRange(1, std::max(measures, 2));
    axis.setLabelFormat("%d");
    axis.setTitleText("Measure");
    axis.setTickType(QValueAxis::TicksDynamic);
    const int step = MeasureStep(measures);
    axis.setTickAnchor(step == 1 ? 1 : 0);
    axis.setTickInterval(step);
}

QValueAxis* AxisAt(QChart& chart, Qt::Alignment side) {
    const Qt::Orientation orientation = side == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical;
    for (QAbstractAxis* axis : chart.axes(orientation))
        if (auto* values = qobject_cast<QValueAxis*>(axis)) return values;
    auto* axis = new QValueAxis;
    chart.addAxis(axis, side);
    return axis;
}

// The lines go; the measure and value axes stay for the next fill. An axis
// taken off a shown chart leaves its drawing in the scene until the event
// loop deletes it, so new axes each fill showed the measures twice.
struct ChartAxes {
    QValueAxis* measures;
    QValueAxis* values;
};

ChartAxes ClearedChart(QChart& chart, int32_t measures) {
    chart.removeAllSeries();
    const ChartAxes axes{AxisAt(chart, Qt::AlignBottom), AxisAt(chart, Qt::AlignLeft)};
    SetMeasureScale(*axes.measures, measures);
    axes.values->setLabelFormat("%d");
    return axes;
}

}  // namespace

QString Text(const std::string& text) { return QString::fromStdString(text); }

QTreeWidgetItem* AddReportRow(QTreeWidget& list, const QStringList& cells) {
    auto* item = new QTreeWidgetItem(&list, cells);
    for (int i = 0; i < cells.size(); ++i) item->setTextAlignment(i, Qt::Alignment(list.headerItem()->textAlignment(i)));
    return item;
}

void FillControllerList(QTreeWidget& list, const std::vector<ControllerRow>& rows,
                        const std::array<std::string, kChannelSlots>& voices, int voiceWidthTwips,
                        const QString& valueTitle) {
    SetReportColumns(list, {{"#", 300},
                            {"M:B:T", 1100, Qt::AlignHCenter},
                            {"Ch", 600, Qt::AlignHCenter},
                            {"Voice", voiceWidthTwips},
                            {valueTitle, 900, Qt::AlignHCenter}});
    for (const ControllerRow& row : rows) {
        const QString voice = Text(voices[static_cast<size_t>(row.channel)]);
        QTreeWidgetItem* item = AddReportRow(list, {QString::number(row.number), Text(row.time),
                                                    Text(ChannelText(row.channel)), voice, QString::number(row.value)});
        item->setToolTip(3, voice);
    }
    // The values are what the list is for: the voice takes the width the
    // other columns leave, shortened in the middle where it is longer (the
    // whole text is its tool-tip), so the value column never scrolls away.
    list.setTextElideMode(Qt::ElideMiddle);
    list.header()->setStretchLastSection(false);
    list.header()->setSectionResizeMode(3, QHeaderView::Stretch);
}

QChartView* MakeMeasureChart(QWidget* parent, const char* objectName, const QString& toolTip) {
    auto* view = new ChannelChartView(parent);
    view->setObjectName(objectName);
    view->setToolTip(toolTip);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void FillChannelChart(QChartView& view, const ChartCells& cells) {
    QChart& chart = *view.chart();
    const auto [x, y] = ClearedChart(chart, static_cast<int32_t>(cells.size()));
    y->setRange(0, 128);
    y->setTickCount(5);
    std::vector<std::pair<QString, QColor>> legend;
    for (int channel = 1; channel <= 16; ++channel) {
        auto* series = new QLineSeries;
        series->setName(QString("C%1").arg(channel));
        for (size_t measure = 0; measure < cells.size(); ++measure)
            if (const auto& cell = cells[measure][static_cast<size_t>(channel)])
                series->append(static_cast<qreal>(measure + 1), *cell);
        series->setPointsVisible(series->count() == 1);
        chart.addSeries(series);
        // After addSeries, which gives the line the theme's colour.
        series->setColor(ChannelColour(channel));
        series->attachAxis(x);
        series->attachAxis(y);
        // The legend names the channels that have a line.
        if (series->count() > 0) legend.emplace_back(series->name(), series->color());
    }
    if (auto* channels = qobject_cast<ChannelChartView*>(&view)) channels->ShowLegend(legend);
}

void FillSingleChart(QChartView& view, const std::vector<int32_t>& values, const QString& name) {
    QChart& chart = *view.chart();
    const auto [x, y] = ClearedChart(chart, static_cast<int32_t>(values.size()));
    const int32_t top = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    y->setRange(0, std::max(40, (top / 40 + 1) * 40));
    auto* series = new QLineSeries;
    series->setName(name);
    for (size_t measure = 0; measure < values.size(); ++measure)
        series->append(static_cast<qreal>(measure + 1), values[measure]);
    series->setPointsVisible(values.size() == 1);
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    chart.legend()->setVisible(false);
    if (auto* channels = qobject_cast<ChannelChartView*>(&view)) channels->ShowLegend({});
}

int LeftOfRightEdge(const QWidget& window, const QSize& frame) {
    const QScreen* screen = window.screen();
    return (screen ? screen->availableGeometry().width() : 0) - frame.width() - Px(50);
}

void PlaceAtTopRight(QWidget& window) {
    if (!window.screen()) return;
    PlaceWindowFrame(window, [&window](const QSize& frame) { return QPoint(LeftOfRightEdge(window, frame), Px(100)); });
}

void RestorePlace(QWidget& window, const MixingWindowServices& services) {
    if (services.hooks.restoreDefaultPositions && services.hooks.restoreDefaultPositions()) return;
    if (services.settings) LoadFormPosition(window, *services.settings);
}

void SavePlace(const QWidget& window, const MixingWindowServices& services) {
    if (services.settings) SaveFormPosition(window, *services.settings);
}

void UnloadOnClose(QWidget& window, QCloseEvent& event, const MixingWindowServices& services) {
    SavePlace(window, services);
    event.accept();
    if (services.hooks.unload) services.hooks.unload(&window);
}

std::array<std::string, kChannelSlots> ChannelLabelsFor(const MixingWindowServices& services) {
    static const std::vector<ListViewColumn> noColumns;
    static const std::vector<std::vector<std::string>> noRows;
    const VoiceRowsView rows = services.voiceRows ? VoiceRowsView{services.voiceRows->Columns(), services.voiceRows->Rows()}
                                                  : VoiceRowsView{noColumns, noRows};
    return ChannelLabels(services.m, rows, services.hooks.loadCasmSection);
}

bool EditListedEvent(const MixingWindowServices& services, const QTreeWidgetItem& item,
                     const std::vector<ControllerRow>& rows, ControllerTable& table, const EventEditorTexts& texts,
                     EditFlag flag) {
    const std::string current = item.text(4).toStdString();
    const std::string prompt = "For Channel " + item.text(2).mid(1).toStdString() + " using " +
                               item.text(3).toStdString() + "\r\n\r\nEnter a value between 1 and 127\r\n\r\n" +
                               texts.hint;
    const EntryResult entry = CheckEventEntry(services.ui.AskInput(texts.title, prompt, current), current, 1, 127);
    if (entry.check == EntryCheck::OutOfRange) services.ui.ShowMessage(texts.rangeMessage);
    if (entry.check != EntryCheck::Accepted) return false;
    const ControllerRow& row = rows.at(static_cast<size_t>(item.text(0).toInt() - 1));
    SetControllerEvent(services.m.image.FileImage, table, row.channel, row.slot, entry.value);
    services.m.EditFlags[static_cast<size_t>(flag)] = true;
    FinishEdit(services);
    return true;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text, const QString& toolTip) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (!toolTip.isEmpty()) button->setToolTip(toolTip);
    return button;
}

void FinishEdit(const MixingWindowServices& services, bool reopen) {
    if (services.reread) services.reread(services.m, services.ui);
    if (!reopen) return;
    if (services.hooks.stopPlayback) services.hooks.stopPlayback();
    if (services.hooks.reopenPlaybackFile) services.hooks.reopenPlaybackFile();
}

}  // namespace kantibo
