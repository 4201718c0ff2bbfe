#include "mixing/windows/frmTempoView.h"

#include <QChartView>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"
#include "mixing/TempoEditing.h"
#include "mixing/windows/MixingWidgets.h"
#include "platform/windows/FormPositionWindow.h"

namespace kantibo {
namespace {

constexpr const char* kPrompt = "Enter a value between 32 and 280";
constexpr const char* kRangeMessage = "Tempo must be between 32 and 280";

}  // namespace

frmTempoView::frmTempoView(MixingWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)), restored_(services_.m.ImageRestored, [this] { Build(); }) {
    setObjectName("frmTempoView");
    setWindowTitle("Tempo View");
    auto* layout = new QGridLayout(this);
    auto* mapLabel = new QLabel("Tempo Map", this);
    mapLabel->setObjectName("Label1");
    layout->addWidget(mapLabel, 0, 1, Qt::AlignHCenter);
    auto* hint = new QLabel("To edit: Click on a Tempo event or Change All", this);
    hint->setObjectName("Label2");
    layout->addWidget(hint, 0, 0);
    list_ = MakeReportList(this, "ListView1", "Tempo events in the file");
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListView1_ItemClick(item); });
    layout->addWidget(list_, 1, 0);
    chart_ = MakeMeasureChart(this, "MSChart1", "Tempo Map of file");
    chart_->setMinimumSize(460, 260);
    layout->addWidget(chart_, 1, 1);
    auto* buttons = new QHBoxLayout;
    auto* changeAll = new QPushButton("Change All", this);
    changeAll->setObjectName("cmdChangeAll");
    changeAll->setToolTip("Change all tempos to a selected value");
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("cmdClose");
    close->setToolTip("Exit this window");
    buttons->addWidget(changeAll);
    buttons->addWidget(close);
    buttons->addStretch();
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    connect(changeAll, &QPushButton::clicked, this, &frmTempoView::cmdChangeAll_Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(880, Px(5000));
    if (services_.hooks.restoreDefaultPositions && services_.hooks.restoreDefaultPositions()) {
        // Beside the main window's lower half, at the right of the screen.
        const auto [mainTop, mainHeight] =
            services_.hooks.mainWindowTopAndHeight ? services_.hooks.mainWindowTopAndHeight() : std::pair{0, 0};
        if (this->screen())
            PlaceWindowFrame(*this, [this, top = mainTop + mainHeight / 2](const QSize& frame) {
                return QPoint(LeftOfRightEdge(*this, frame), top);
            });
    } else {
        RestorePlace(*this, services_);
    }
    resize(width(), Px(5000));
    Build();
}

void frmTempoView::Build() {
    try {
        const KantiboModule1& m = services_.m;
        SetReportColumns(*list_, {{"#", 300}, {"Meas:Beat:Tick", 1350, Qt::AlignHCenter}, {"Tempo", 900, Qt::AlignHCenter}});
        for (const TempoRow& row : TempoRows(m.tables, m.song.TimeSigDen))
            AddReportRow(*list_, {QString::number(row.number), Text(row.time), Text(ShownTempoText(row.tempo))});
        FillSingleChart(*chart_, TempoMap(m.tables, m.song.TimeSigDen, m.song.MeasureCount), "Tempo");
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "LoadTempo");
    }
}

void frmTempoView::ListView1_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    const KantiboModule1& m = services_.m;
    const int32_t proposed = m.song.DisplayTempo > 0 ? static_cast<int32_t>(RoundHalfEven(item->text(2).toDouble())) : 0;
    EditTempo(proposed, true, {static_cast<size_t>(item->text(0).toInt() - 1)});
}

void frmTempoView::cmdChangeAll_Click() {
    const KantiboModule1& m = services_.m;
    std::vector<size_t> events(TempoRows(m.tables, m.song.TimeSigDen).size());
    for (size_t i = 0; i < events.size(); ++i) events[i] = i;
    EditTempo(m.song.DisplayTempo > 0 ? m.song.DisplayTempo : 0, false, events);
}

void frmTempoView::EditTempo(int32_t proposed, bool unchangedIsNoEdit, const std::vector<size_t>& events) {
    KantiboModule1& m = services_.m;
    try {
        const TempoEntry entry =
            CheckTempoEntry(services_.ui.AskInput("Edit Tempo", kPrompt, std::to_string(proposed)),
                            unchangedIsNoEdit ? std::optional<int32_t>(proposed) : std::nullopt, m.song.TimeSigDen);
        if (entry.check == TempoCheck::OutOfRange) services_.ui.ShowMessage(kRangeMessage);
        if (entry.check != TempoCheck::Accepted) return;
        for (size_t event : events) WriteTempoBytes(m, event, entry.bytes);
        m.EditFlags[kFlagTempoChanged] = true;
        FinishEdit(services_);
        if (services_.hooks.songTimeChanged) services_.hooks.songTimeChanged();
        Build();
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "TempoEdit");
    }
}

void frmTempoView::closeEvent(QCloseEvent* event) {
    UnloadOnClose(*this, *event, services_);
}

}  // namespace kantibo
