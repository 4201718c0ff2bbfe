#include "styles/windows/frmOTS.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/ReportErrors.h"
#include "styles/OtsSourceChooser.h"
#include "styles/windows/frmOtsView.h"

namespace kantibo {

frmOTS::frmOTS(StyleWindowServices services, std::function<void()> browseFolder, QWidget* parent)
    : ReloadingView(std::move(services), kOtsChooserName, true, parent), browseFolder_(std::move(browseFolder)) {
    setWindowTitle("Add One Touch Settings");
    setFont(QFont("Arial"));
    auto* layout = new QVBoxLayout(this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel("Current Folder=", this));
    lblCurrentFolder_ = new QLabel(this);
    lblCurrentFolder_->setObjectName("lblCurrentFolder");
    folderRow->addWidget(lblCurrentFolder_, 1);
    layout->addLayout(folderRow);

    auto* frame = new QGroupBox("Double Click to Select", this);
    auto* frameLayout = new QVBoxLayout(frame);
    list1_ = new QListWidget(frame);
    list1_->setObjectName("List1");
    list1_->setToolTip("Double click to select a OTS from a style");
    frameLayout->addWidget(list1_);
    layout->addWidget(frame, 1);

    auto* browse = new QPushButton("Select Folder", this);
    browse->setObjectName("cmdBrowse");
    browse->setToolTip("Browse to folder containing OTS source styles");
    layout->addWidget(browse, 0, Qt::AlignLeft);

    listView1_ = MakeReportList(this, "ListView1", "Current OTS settings");
    layout->addWidget(listView1_, 1);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("CmdCancel");
    close->setToolTip("Exit this window");
    layout->addWidget(close, 0, Qt::AlignRight);

    connect(browse, &QPushButton::clicked, this, &frmOTS::cmdBrowse_Click);
    connect(list1_, &QListWidget::itemDoubleClicked, this, &frmOTS::List1_DblClick);
    connect(close, &QPushButton::clicked, this, &frmOTS::CmdCancel_Click);
    resize(Px(6600), Px(6600));
    Form_Load();
}

void frmOTS::ListFolder(bool fallBackToProgramFolder) {
    list1_->clear();
    for (const std::string& name : ListOtsSourceStyles(services_.m, services_.programFolder, fallBackToProgramFolder))
        list1_->addItem(QString::fromStdString(name));
    lblCurrentFolder_->setText(QString::fromStdString(services_.m.options.OtsSource));
}

void frmOTS::Form_Load() {
    RestorePlace(*this, services_);
    listView1_->clear();
    listed_ = false;
    try {
        ListFolder(true);
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "FormOTSLoad");
    }
}

void frmOTS::cmdBrowse_Click() {
    try {
        if (browseFolder_) browseFolder_();
        ListFolder(false);
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "cmdBrowse");
    }
}

void frmOTS::List1_DblClick() {
    const QListWidgetItem* selected = list1_->currentItem();
    const std::string name = selected && selected->isSelected() ? selected->text().toStdString() : std::string();
    try {
        const auto outcome = AddOtsFromChosenStyle(services_.m, services_.ui, name, services_.reread);
        if (!outcome) return;
        if (*outcome == AddOtsOutcome::SourceDamaged) {
            close();
            return;
        }
        FillOtsList(*listView1_, 900, services_.m, services_.ui);
        listed_ = true;
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "OTSLVClick");
    }
}

void frmOTS::CmdCancel_Click() { close(); }

void frmOTS::ShowRestoredFile() {
    if (listed_) FillOtsList(*listView1_, 900, services_.m, services_.ui);
}

}  // namespace kantibo
