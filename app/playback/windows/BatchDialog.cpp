/*
 * Builds the Batch Process window: two radio options, an output-folder label with Browse and Make
 * Folder, and Process and Cancel. The constructor builds the controls before Form_Load, because
 * loading shows options.BatchFolder in the label. Browse and Make Folder change that folder
 * through the batch helpers and show it again. Process and Cancel save the position, hide the
 * window and queue its unload through the view registry, so the widget is not destroyed inside its
 * own handler. Most handlers run inside RunReported, which reports any RuntimeError or
 * std::exception under the handler's label.
 */
#include "playback/windows/BatchDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/ReportErrors.h"
#include "foundation/UiPort.h"
#include "platform/windows/FormPositionWindow.h"
#include "platform/windows/QtMessageBoxes.h"
#include "playback/BatchFolder.h"
#include "playback/BatchRun.h"
#include "playback/ViewWindows.h"

namespace kantibo {
namespace {

// Paths stay in the file system's own 8-bit encoding in the state.
QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The icon comes from the parent's style, and the caption and tool tip are read as Latin-1 text.
QPushButton* PictureButton(QWidget* parent, const char* name, const char* caption, QStyle::StandardPixmap picture,
                           const char* toolTip) {
    auto* button = new QPushButton(parent->style()->standardIcon(picture), QString::fromLatin1(caption), parent);
    button->setObjectName(name);
    button->setToolTip(QString::fromLatin1(toolTip));
    button->setIconSize(QSize(24, 24));
    button->setMinimumHeight(36);
    return button;
}

// RuntimeError is caught first and goes to its own ReportErrors call, and any other std::exception
// goes to the other. An exception of any other type is not caught here.
template <typename Handler>
void RunReported(UiPort& ui, const char* label, Handler handler) {
    try {
        handler();
    } catch (const RuntimeError& error) {
        ReportErrors(ui, error, label);
    } catch (const std::exception& error) {
        ReportErrors(ui, error, label);
    }
}

}  // namespace

// Qt::Window makes this a top-level window even when it has a parent.
frmBatch::frmBatch(BatchDialogServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)) {
    setObjectName(kBatchWindowName);
    setWindowTitle("Batch Process");
    BuildControls();
    Form_Load();
}

frmBatch::~frmBatch() = default;

void frmBatch::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    auto* frame1 = new QGroupBox("Which Files", this);
    frame1->setObjectName("Frame1");
    auto* frame1Layout = new QHBoxLayout(frame1);
    optChecked_ = new QRadioButton("&Checked files only", frame1);
    optChecked_->setObjectName("optChecked");
    optChecked_->setToolTip("Process only checked items");
    optAll_ = new QRadioButton("&All files", frame1);
    optAll_->setObjectName("optAll");
    optAll_->setToolTip("Process all files");
    // With All files checked at each construction, every fresh load of the window starts on it.
    optAll_->setChecked(true);
    frame1Layout->addWidget(optChecked_);
    frame1Layout->addWidget(optAll_);
    layout->addWidget(frame1);

    auto* frame2 = new QGroupBox("Output Folder", this);
    frame2->setObjectName("Frame2");
    auto* frame2Layout = new QVBoxLayout(frame2);
    lblOutputDirectory_ = new QLabel(frame2);
    lblOutputDirectory_->setObjectName("lblOutputDirectory");
    lblOutputDirectory_->setToolTip("Directory where processed files will go");
    lblOutputDirectory_->setFrameShape(QFrame::StyledPanel);
    lblOutputDirectory_->setMinimumHeight(24);
    lblOutputDirectory_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblOutputDirectory_->setWordWrap(true);  // a deep folder shows whole
    frame2Layout->addWidget(lblOutputDirectory_);
    auto* folderButtons = new QHBoxLayout;
    QPushButton* browse = PictureButton(frame2, "cmdBrowse", "&Browse", QStyle::SP_DirOpenIcon,
                                        "Select an existing folder for saving files");
    QPushButton* makeFolder = PictureButton(frame2, "cmdMakeFolder", "Make Folder", QStyle::SP_FileDialogNewFolder,
                                            "Create a new folder for saving files");
    folderButtons->addWidget(browse);
    folderButtons->addWidget(makeFolder);
    folderButtons->addStretch();
    frame2Layout->addLayout(folderButtons);
    layout->addWidget(frame2);

    auto* commands = new QHBoxLayout;
    QPushButton* process =
        PictureButton(this, "cmdProcess", "&Process Save", QStyle::SP_DialogApplyButton, "Start the processing!");
    QPushButton* cancel =
        PictureButton(this, "CmdCancel", "&Cancel", QStyle::SP_DialogCancelButton, "Exit without processing");
    commands->addStretch();
    commands->addWidget(process);
    commands->addWidget(cancel);
    layout->addLayout(commands);

    connect(browse, &QPushButton::clicked, this, &frmBatch::cmdBrowse_Click);
    connect(makeFolder, &QPushButton::clicked, this, &frmBatch::cmdMakeFolder_Click);
    connect(process, &QPushButton::clicked, this, &frmBatch::cmdProcess_Click);
    connect(cancel, &QPushButton::clicked, this, &frmBatch::CmdCancel_Click);
    setMinimumWidth(460);
    resize(460, 260);
}

void frmBatch::Form_Load() {
    RunReported(services_.ctx.ui, "FrmBatch Load", [this] {
        // The callback may be empty. The saved position is applied only when the callback is
        // absent or returns false, and only when there is a settings store.
        const bool keepDesignPlace = services_.restoreDefaultPositions && services_.restoreDefaultPositions();
        if (!keepDesignPlace && services_.settings) LoadFormPosition(*this, *services_.settings);
        // The folder in the options is settled first, so the label shows the value it ends with.
        BatchFolderOnLoad(services_.m.options);
        ShowFolder();
    });
}

void frmBatch::ShowFolder() { lblOutputDirectory_->setText(FromPath(services_.m.options.BatchFolder)); }

void frmBatch::cmdBrowse_Click() {
    BoxOwnerScope raisedHere(*this);
    RunReported(services_.ctx.ui, "Cmd Browse", [this] {
        if (!services_.folderPicker) return;
        const std::string& folder = services_.m.options.BatchFolder;
        // With no output folder chosen yet, the picker starts in homeFolder.
        const std::string start = folder.empty() ? services_.homeFolder : folder;
        const std::string picked = services_.folderPicker->BrowseForFolder("Select A Directory", start);
        // A message is shown only when ChooseBatchFolder returns one. The label is refreshed
        // either way, so it matches whatever the options hold now.
        if (const auto message = ChooseBatchFolder(services_.m.options, picked)) services_.ctx.ui.ShowMessage(*message);
        ShowFolder();
    });
}

void frmBatch::cmdMakeFolder_Click() {
    BoxOwnerScope raisedHere(*this);
    // Without an input box, Make Folder does nothing.
    if (!services_.inputBox) return;
    // The label text is encoded back to the 8-bit path form, so the default text matches the
    // stored folder.
    const std::optional<std::string> answer = services_.inputBox(
        "Create New Folder", "Enter the path of the new Folder", QFile::encodeName(lblOutputDirectory_->text()).toStdString());
    // A cancelled box reaches MakeBatchFolder as an empty path. The label is refreshed only when a
    // message comes back.
    if (const auto message = MakeBatchFolder(services_.m.options, answer.value_or(""))) {
        services_.ctx.ui.ShowMessage(*message);
        ShowFolder();
    }
}

void frmBatch::cmdProcess_Click() {
    BoxOwnerScope raisedHere(*this);
    // RunBatch is told whether only checked rows are wanted. When it returns false, the window
    // stays open for another folder choice.
    RunReported(services_.ctx.ui, "BatchcmdProcess", [this] {
        // A refused folder keeps the dialog open for another choice.
        if (RunBatch(services_.m, services_.ctx, optChecked_->isChecked())) UnloadLater();
    });
}

void frmBatch::CmdCancel_Click() { UnloadLater(); }

void frmBatch::Form_Unload() {
    RunReported(services_.ctx.ui, "Form_Unload", [this] {
        if (services_.settings) SaveFormPosition(*this, *services_.settings);
    });
}

// The flag makes the position save and the queued unload happen once, even when Cancel, Process
// and a close request all arrive.
void frmBatch::UnloadLater() {
    if (unloading_) return;
    unloading_ = true;
    Form_Unload();
    hide();
    ViewWindows& views = services_.ctx.views;
    // QPointer becomes null if the window is destroyed before the queued call runs, and the call
    // then does nothing.
    QPointer<frmBatch> self(this);
    // The call is queued on the application object, so it runs after the current handler has
    // returned to the event loop. The registry is captured by reference and must still exist at
    // that time.
    QMetaObject::invokeMethod(
        qApp, [self, &views] {
            if (self) views.Unload(kBatchWindowName);
        },
        Qt::QueuedConnection);
}

// Closing from the title bar takes the same path as Cancel. The event is accepted so that the
// window closes.
void frmBatch::closeEvent(QCloseEvent* event) {
    UnloadLater();
    event->accept();
}

}  // namespace kantibo
