#include "styles/windows/frmMfdView.h"

#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "styles/MusicFinderRecords.h"

namespace kantibo {

frmMfdView::frmMfdView(StyleWindowServices services, QWidget* parent)
    : ReloadingView(std::move(services), kMfdViewName, false, parent) {
    setWindowTitle("Music Finder Database items");
    setFont(QFont("Arial"));
    auto* layout = new QVBoxLayout(this);
    const auto [print, exit] = AddViewMenu(*this, *layout, "&Print", "mnuPrint", "&Close");
    listView1_ = MakeReportList(this, "ListView1", "Midi events in the file");
    QFont small("Arial");
    small.setPointSizeF(6.75);
    listView1_->setFont(small);
    layout->addWidget(listView1_, 1);
    auto* close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "Close", this);
    close->setObjectName("cmdClose");
    close->setToolTip("Exit this window");
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &frmMfdView::cmdClose_Click);
    connect(exit, &QAction::triggered, this, &frmMfdView::cmdClose_Click);
    connect(print, &QAction::triggered, this, &frmMfdView::mnuPrint_Click);
    resize(Px(9000), Px(4800));
    Form_Load();
}

void frmMfdView::Form_Load() {
    RestorePlace(*this, services_);
    FillRows();
}

void frmMfdView::FillRows() {
    SetReportColumns(*listView1_, {{"Music", 3000},
                                   {"Genre", 1500, Qt::AlignHCenter},
                                   {"Tempo", 700, Qt::AlignHCenter},
                                   {"Time Sig", 800, Qt::AlignHCenter},
                                   {"Keyword 1", 2500}});
    for (const MusicFinderRow& row : GetMFDData(services_.m, services_.ui)) {
        auto* item = new QTreeWidgetItem(QStringList{
            QString::fromStdString(row.music), QString::fromStdString(row.genre), QString::fromStdString(row.tempo),
            QString::fromStdString(row.timeSignature), QString::fromStdString(row.keyword)});
        for (int column = 1; column <= 3; ++column) item->setTextAlignment(column, Qt::AlignHCenter | Qt::AlignVCenter);
        listView1_->addTopLevelItem(item);
    }
}

void frmMfdView::cmdClose_Click() {
    SavePlace(*this, services_);
    close();
}

void frmMfdView::mnuPrint_Click() {
    if (services_.hooks.printList) services_.hooks.printList(*listView1_, CurrentFileTitle(services_.m));
}

}  // namespace kantibo
