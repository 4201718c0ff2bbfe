#include "mixing/windows/frmAutoPanSetup.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"
#include "foundation/TextFiles.h"
#include "mixing/PanTable.h"
#include "mixing/ValueEntry.h"
#include "mixing/windows/MixingWidgets.h"
#include "platform/FileDialogs.h"

namespace kantibo {

frmAutoPanSetup::frmAutoPanSetup(MixingWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)) {
    setObjectName("frmAutoPanSetup");
    setWindowTitle("AutoPan Settings");
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QAction* open = menu->addAction("Open ");
    open->setObjectName("mnuOpen");
    QAction* save = menu->addAction("Save Pan File");
    save->setObjectName("mnuSave");
    QAction* exit = menu->addAction("E&xit");
    exit->setObjectName("mnuExit");
    layout->setMenuBar(menu);
    list_ = MakeReportList(this, "ListView1", "List of pan settings used in AutoPanSet");
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListView1_ItemClick(item); });
    layout->addWidget(list_, 1);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("cmdClose");
    close->setToolTip("Exit this window");
    layout->addWidget(close, 0, Qt::AlignRight);
    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    status_ = new QLabel(bar);
    status_->setObjectName("Panel1");
    file_ = new QLabel(bar);
    file_->setObjectName("Panel2");
    bar->addWidget(status_, 1);
    bar->addWidget(file_, 1);
    layout->addWidget(bar);
    connect(open, &QAction::triggered, this, &frmAutoPanSetup::mnuOpen_Click);
    connect(save, &QAction::triggered, this, &frmAutoPanSetup::mnuSave_Click);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(Px(3900) + 160, 560);
    RestorePlace(*this, services_);
    loadListView(JoinPath(services_.programFolder, kWorkingPanTable));
    SetStatus("Click an entry to edit", kWorkingPanTable);
}

void frmAutoPanSetup::SetStatus(const QString& status, const QString& file) {
    status_->setText(status);
    file_->setText(file);
}

void frmAutoPanSetup::loadListView(const std::string& path) {
    SetReportColumns(*list_, {{"#", 500}, {"Voice", 1600}, {"Pan", 900, Qt::AlignHCenter}});
    const PanTableLoad load = ReadPanTableRows(ReadTextFileContents(services_.ui, path));
    for (const PanTableRow& row : load.rows)
        AddReportRow(*list_, {Text(ProgramNumberText(row.program)), Text(row.voice), Text(row.pan)})
            ->setData(0, Qt::UserRole, Text(row.program));
    const int designWidth = list_->columnWidth(1);
    list_->resizeColumnToContents(1);
    list_->setColumnWidth(1, std::max(designWidth, list_->columnWidth(1) + 8));
    if (load.damaged)
        ReportErrors(services_.ui, RuntimeError(kErrInputPastEnd, "A line without \";\" ended the pan table"),
                     "Load ListView");
}

std::vector<PanTableRow> frmAutoPanSetup::Rows() const {
    std::vector<PanTableRow> rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        rows.push_back({item->text(1).toStdString(), item->text(2).toStdString(),
                        item->data(0, Qt::UserRole).toString().toStdString()});
    }
    return rows;
}

void frmAutoPanSetup::ListView1_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    try {
        bool number = false;
        const double shown = item->text(2).trimmed().toDouble(&number);
        if (!number) throw RuntimeError(kErrTypeMismatch);
        const int current = RoundToInt16(shown);
        const std::string prompt = "For Program Change " + item->text(0).toStdString() + " using " +
                                   item->text(1).toStdString() +
                                   "\r\n\r\nEnter a value between 1 and 127\r\n\r\n(1 = full left, 64 = middle, 127 = full right)";
        const auto answer = services_.ui.AskInput("Edit Pan Value", prompt, std::to_string(current));
        if (!answer || answer->empty()) return;
        bool valid = false;
        const double entered = QString::fromStdString(*answer).trimmed().toDouble(&valid);
        if (!valid) throw RuntimeError(kErrTypeMismatch);
        const int pan = RoundToInt16(entered);
        if (pan != current) {
            if (pan >= 1 && pan <= 127) item->setText(2, QString::fromStdString(PanText(pan)));
            else services_.ui.ShowMessage("Pan must be between 1 and 127");
        }
        if (!WriteTextFile(PanTableText(Rows()), JoinPath(services_.programFolder, kWorkingPanTable), false)) {
            SetStatus(QString("Not saved: %1").arg(kWorkingPanTable), kWorkingPanTable);
            services_.ui.ShowMessage(std::string("The pan table could not be written to ") + kWorkingPanTable);
            return;
        }
        SetStatus(QString("Saved %1").arg(kWorkingPanTable), kWorkingPanTable);
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "AutoPanSetupEdit");
    }
}

void frmAutoPanSetup::mnuOpen_Click() {
    try {
        if (!services_.dialogs) return;
        const auto chosen = services_.dialogs->ChooseOpenFile(services_.programFolder, "Pan Files(*.mpp)|*.mpp|");
        if (!chosen || chosen->empty()) return;
        loadListView(*chosen);
        SetStatus("Click an entry to edit", Text(FileNameOf(*chosen)));
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "OpenFile");
    }
}

void frmAutoPanSetup::mnuSave_Click() {
    if (!services_.dialogs) return;
    const std::string text = PanTableText(Rows());
    const auto chosen =
        services_.dialogs->ChooseSaveFileFiltered(services_.programFolder, kWorkingPanTable, "PlayList Files (*.mpp)|*mpp|");
    if (!chosen || chosen->empty()) return;
    std::error_code error;
    if (std::filesystem::exists(*chosen, error) && !services_.dialogs->AskOkCancel("This will replace existing file"))
        return;
    const QString name = Text(FileNameOf(*chosen));
    if (!WriteTextFile(text, *chosen, false)) {
        SetStatus("Not saved " + name, file_->text());
        services_.ui.ShowMessage("The pan table could not be written to " + *chosen);
        return;
    }
    SetStatus("Saved" + name, file_->text());
}

void frmAutoPanSetup::closeEvent(QCloseEvent* event) {
    UnloadOnClose(*this, *event, services_);
}

}  // namespace kantibo
