#include "styles/windows/frmOtsView.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/windows/ListViewColumns.h"
#include "styles/OtsViewRows.h"

namespace kantibo {

void FillOtsList(QTreeWidget& list, int firstColumnTwips, const KantiboModule1& m, UiPort& ui) {
    SetReportColumns(list, {{"   OTS #", firstColumnTwips}, {"Part", 1300}, {"Voice ", 3300}});
    for (const OtsViewRow& row : LoadOTSView(m, ui)) {
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromStdString(row.otsNumber),
                                                             QString::fromStdString(row.part),
                                                             QString::fromStdString(row.voice)}));
    }
    AutoSizeColumns(list, true);
}

frmOtsView::frmOtsView(StyleWindowServices services, QWidget* parent)
    : ReloadingView(std::move(services), kOtsViewName, true, parent) {
    setWindowTitle("Kantibo OTS View");
    QFont arial("Arial");
    setFont(arial);
    auto* layout = new QVBoxLayout(this);
    const auto [print, exit] = AddViewMenu(*this, *layout, "Print", "mnuPrintOTS", "Close");
    layout->addWidget(new QLabel("Click Select to add or change the OTS", this));
    listView1_ = MakeReportList(this, "ListView1", "Current OTS settings", RowScroll::KeepFirstColumn);
    layout->addWidget(listView1_);
    auto* buttons = new QHBoxLayout;
    auto* change = new QPushButton("&Select", this);
    change->setObjectName("cmdChange");
    change->setToolTip("Select an OTS from another file");
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("cmdExit");
    close->setToolTip("Exit this window");
    buttons->addWidget(change);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(change, &QPushButton::clicked, this, &frmOtsView::cmdChange_Click);
    connect(close, &QPushButton::clicked, this, &frmOtsView::cmdExit_Click);
    connect(exit, &QAction::triggered, this, &frmOtsView::cmdExit_Click);
    connect(print, &QAction::triggered, this, &frmOtsView::mnuPrintOTS_Click);
    resize(Px(6600), Px(4200));
    Form_Load();
}

void frmOtsView::Form_Load() {
    RestorePlace(*this, services_);
    FillRows();
}

void frmOtsView::FillRows() {
    FillOtsList(*listView1_, 1000, services_.m, services_.ui);
    // A long voice name widens the window rather than hide its code.
    WidenToShowColumns(*this, *listView1_);
}

void frmOtsView::cmdChange_Click() {
    if (services_.hooks.showWindow) services_.hooks.showWindow("frmOTS");
    close();
}

void frmOtsView::cmdExit_Click() { close(); }

void frmOtsView::mnuPrintOTS_Click() {
    if (services_.hooks.printList) services_.hooks.printList(*listView1_, CurrentFileTitle(services_.m));
}

}  // namespace kantibo
