#include "styles/windows/frmCasmView.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/ReportErrors.h"
#include "platform/windows/ListViewColumns.h"

namespace kantibo {

frmCasmView::frmCasmView(StyleWindowServices services, QWidget* parent)
    : ReloadingView(std::move(services), kCasmViewName, false, parent) {
    setWindowTitle("CasmView");
    setFont(QFont("Arial"));
    auto* outer = new QHBoxLayout(this);
    const auto [print, exit] = AddViewMenu(*this, *outer, "&Print", "mnuPrint", "&Close");
    listView1_ = MakeReportList(this, "ListView1", "Casm settings in this style", RowScroll::KeepFirstColumn);
    // Columns are sized to every row's text, not only to the rows in view.
    listView1_->header()->setResizeContentsPrecision(-1);
    outer->addWidget(listView1_, 1);

    auto* side = new QVBoxLayout;
    auto* frame = new QGroupBox("Find Section", this);
    frame->setObjectName("Frame1");
    auto* options = new QVBoxLayout(frame);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(kFindSectionCaptions.size()); ++i) {
        auto* option = new QRadioButton(kFindSectionCaptions[static_cast<size_t>(i)], frame);
        option->setObjectName(QString("optFindSection_%1").arg(i));
        option->setToolTip("Go to this section");
        options->addWidget(option);
        group->addButton(option, i);
    }
    connect(group, &QButtonGroup::idClicked, this, &frmCasmView::optFindSection_Click);
    side->addWidget(frame);
    side->addStretch();
    auto* close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "Close", this);
    close->setObjectName("cmdClose");
    close->setToolTip("Exit this window");
    side->addWidget(close);
    outer->addLayout(side);

    connect(close, &QPushButton::clicked, this, &frmCasmView::cmdClose_Click);
    connect(exit, &QAction::triggered, this, &frmCasmView::cmdClose_Click);
    connect(print, &QAction::triggered, this, &frmCasmView::mnuPrint_Click);
    resize(Px(9600), Px(7200));
    Form_Load();
}

void frmCasmView::Form_Load() {
    RestorePlace(*this, services_);
    FillRows();
}

void frmCasmView::FillRows() {
    SetReportColumns(*listView1_, {{"Parameter", 2400}, {"Setting", 8000}});
    const KantiboModule1& m = services_.m;
    rows_ = GetCasmInfo(m.image.FileImage, m.image.TrackLength);
    for (const CasmViewRow& row : rows_)
        listView1_->addTopLevelItem(
            new QTreeWidgetItem(QStringList{QString::fromStdString(row.label), QString::fromStdString(row.setting)}));
    AutoSizeColumns(*listView1_, true);
}

void frmCasmView::optFindSection_Click(int index) {
    try {
        listView1_->scrollToTop();
        const auto found = FindSectionRow(rows_, kFindSectionCaptions.at(static_cast<size_t>(index)));
        if (!found) return;
        const int row = static_cast<int>(*found);
        listView1_->scrollToItem(listView1_->topLevelItem(static_cast<int>(SectionScrollTarget(*found, rows_.size()))));
        QTreeWidgetItem* item = listView1_->topLevelItem(row);
        QFont bold = item->font(1);
        bold.setBold(true);
        item->setFont(1, bold);
        item->setForeground(1, QColor(255, 0, 0));
        listView1_->setCurrentItem(item);
        // A bold setting is wider.
        AutoSizeColumns(*listView1_, true);
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "Selection");
    }
}

void frmCasmView::cmdClose_Click() {
    SavePlace(*this, services_);
    close();
}

void frmCasmView::mnuPrint_Click() {
    if (services_.hooks.printList) services_.hooks.printList(*listView1_, CurrentFileTitle(services_.m));
}

}  // namespace kantibo
