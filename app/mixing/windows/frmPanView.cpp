#include "mixing/windows/frmPanView.h"

#include <QChartView>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "mixing/AutoPan.h"
#include "mixing/ValueEntry.h"
#include "mixing/windows/MixingWidgets.h"

namespace kantibo {
frmPanView::frmPanView(MixingWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)), restored_(services_.m.ImageRestored, [this] { Build(); }) {
    setObjectName("frmPanView");
    setWindowTitle("PanView and Pan Map ");
    auto* layout = new QGridLayout(this);
    layout->addWidget(NamedLabel(this, "Label1", "To edit: Click on a Pan event"), 0, 0);
    layout->addWidget(NamedLabel(this, "Label5", "Pan (64= Center) versus measures"), 0, 2);
    list_ = MakeReportList(this, "ListView1", "Pan events in the file");
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListView1_ItemClick(item); });
    layout->addWidget(list_, 1, 0);
    auto* marks = new QVBoxLayout;
    marks->addWidget(NamedLabel(this, "Label2", "Right"));
    marks->addStretch();
    marks->addWidget(NamedLabel(this, "Label3", "Center"));
    marks->addStretch();
    marks->addWidget(NamedLabel(this, "Label4", "Left"));
    layout->addLayout(marks, 1, 1);
    chart_ = MakeMeasureChart(this, "MSChart1", "Pan (64 =center)  Vs Measures");
    chart_->setMinimumSize(480, 300);
    layout->addWidget(chart_, 1, 2);
    auto* buttons = new QHBoxLayout;
    auto* autoPan = NamedButton(this, "cmdAutoPanSet", "&AutoPanSet", "Apply pan settings in AutoPan  list");
    auto* setup = NamedButton(this, "cmdAutoPanSetup", " Edit AutoPan", "Edit the AutoPan list");
    auto* close = NamedButton(this, "cmdClose", "&Close", "Exit this window");
    buttons->addWidget(autoPan);
    buttons->addWidget(setup);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons, 2, 0, 1, 3);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(2, 3);
    connect(autoPan, &QPushButton::clicked, this, &frmPanView::cmdAutoPanSet_Click);
    connect(setup, &QPushButton::clicked, this, &frmPanView::cmdAutoPanSetup_Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(1250, 500);
    // The design place first: a stored place that cannot be read leaves the
    // window there.
    PlaceAtTopRight(*this);
    RestorePlace(*this, services_);
    Build();
}

void frmPanView::Build() {
    try {
        const KantiboModule1& m = services_.m;
        rows_ = ControllerRows(m.tables.Pan, ListEnd::FirstZero);
        FillControllerList(*list_, rows_, ChannelLabelsFor(services_), 2500, "Pan");
        FillChannelChart(*chart_, ControllerChartCells(m.tables.Pan, m.song.MeasureCount));
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "PanView");
    }
}

void frmPanView::ListView1_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    try {
        if (EditListedEvent(services_, *item, rows_, services_.m.tables.Pan,
                            {"Edit Pan", "(1 = full left, 64 = middle, 127 = full right)", "Pan must be between 1 and 127"},
                            kFlagPanChanged))
            Build();
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "PanEdit");
    }
}

void frmPanView::cmdAutoPanSet_Click() {
    KantiboModule1& m = services_.m;
    AutoPanSet(m, services_.programFolder);
    FinishEdit(services_, !m.player.BatchRunning);
    Build();
}

void frmPanView::cmdAutoPanSetup_Click() {
    if (services_.hooks.showWindow) services_.hooks.showWindow("frmAutoPanSetup");
}

void frmPanView::closeEvent(QCloseEvent* event) {
    UnloadOnClose(*this, *event, services_);
}

}  // namespace kantibo
