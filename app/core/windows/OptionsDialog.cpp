/*
 * Builds the Options window from the kOptionSwitches and kOptionPaths tables: one check box per
 * switch row, and one text box with a browse button per path row. Form_Load copies the options
 * into the controls and places the window. A browse writes its path into the options at once,
 * while "&Close" stores all control values and may queue a stop-and-reprocess. Closing saves the
 * window's place and marks it closed, so the next show loads afresh.
 */
#include "core/windows/OptionsDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/FormPosition.h"
#include "foundation/ReportErrors.h"
#include "platform/windows/FormPositionWindow.h"

namespace kantibo {
namespace {

// The design width in twips; the constructor divides it by kTwipsPerPixel to get the pixel width.
constexpr int kDesignWidthTwips = 7200;

// Paths stay in the file system's own 8-bit encoding in the state.
QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
// Encodes with the file system's 8-bit encoding, the reverse of FromPath, so a path read from the
// state and written back keeps its bytes.
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

frmOptions::frmOptions(OptionsDialogServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(kOptionsWindowName);
    setWindowFlag(Qt::Window);
    setWindowTitle(kOptionsCaption);
    // The controls must exist before Form_Load, which fills switches_ and pathBoxes_ by index.
    BuildControls();
    resize(kDesignWidthTwips / kTwipsPerPixel, kOptionsHeightTwips / kTwipsPerPixel);
    Form_Load();
}

frmOptions::~frmOptions() = default;

void frmOptions::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    auto* switchFrame = new QGroupBox(kSwitchFrameCaption, this);
    auto* switchLayout = new QVBoxLayout(switchFrame);
    for (size_t i = 0; i < kOptionSwitches.size(); ++i) {
        const OptionSwitch& row = kOptionSwitches[i];
        auto* box = new QCheckBox(QString::fromLatin1(row.caption), switchFrame);
        box->setObjectName(row.control);
        switchLayout->addWidget(box);
        // Slot i holds the box for row i of kOptionSwitches; Form_Load and ControlValues both rely
        // on this shared index.
        switches_[i] = box;
        // Only rows naming a main-window button get a toggled connection. The lambda holds a
        // reference into the constant table, not a copy.
        if (row.colouredButton)
            connect(box, &QCheckBox::toggled, this, [this, &row](bool checked) { ColourMainButton(row, checked); });
    }
    layout->addWidget(switchFrame);

    using Handler = void (frmOptions::*)();
    // The order must match the kOptionPaths rows: row 0 browses for a folder, and rows 1 to 3 are
    // the program-file handlers, which index kOptionPaths the same way.
    constexpr std::array<Handler, kOptionPaths.size()> kBrowseHandlers = {
        &frmOptions::cmdBrowse_Click, &frmOptions::cmdKelvoLBrowse_Click, &frmOptions::cmdBrowseSeq_Click,
        &frmOptions::cmdBrowseCasm_Click};
    for (size_t i = 0; i < kOptionPaths.size(); ++i) {
        const OptionPath& row = kOptionPaths[i];
        auto* frame = new QGroupBox(QString::fromLatin1(row.frameCaption), this);
        auto* frameLayout = new QHBoxLayout(frame);
        auto* box = new QLineEdit(frame);
        box->setObjectName(row.textBox);
        auto* browse = new QPushButton(kBrowseCaption, frame);
        browse->setObjectName(row.button);
        frameLayout->addWidget(box, 1);
        frameLayout->addWidget(browse);
        connect(browse, &QPushButton::clicked, this, kBrowseHandlers[i]);
        pathBoxes_[i] = box;
        layout->addWidget(frame);
    }

    auto* close = new QPushButton(kCloseButtonCaption, this);
    close->setObjectName(kCloseButtonName);
    connect(close, &QPushButton::clicked, this, &frmOptions::cmdClose_Click);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void frmOptions::Form_Load() {
    OptionsDialogValues values = OptionsDialogValuesFrom(services_.m.options);
    for (size_t i = 0; i < kOptionSwitches.size(); ++i) {
        {
            // Blocking signals keeps setChecked from firing the toggled connection; colouring is
            // then done only by the explicit call below.
            QSignalBlocker quiet(switches_[i]);
            switches_[i]->setChecked(values.switches[i]);
        }
        // A freshly loaded box starts unchecked, so only turning it on is a
        // change that colours the main window's button.
        if (values.switches[i] && kOptionSwitches[i].colouredButton) ColourMainButton(kOptionSwitches[i], true);
    }
    for (size_t i = 0; i < kOptionPaths.size(); ++i) pathBoxes_[i]->setText(FromPath(values.paths[i]));

    // A missing hook counts as unchecked, so the saved place is loaded from the settings.
    bool keepDesignPlace = services_.hooks.restoreDefaultPositions && services_.hooks.restoreDefaultPositions();
    if (!keepDesignPlace) LoadFormPosition(*this, *services_.settings);
    // The height is forced back to the design height after the saved place is applied, so only the
    // position and width come from the settings.
    resize(width(), kOptionsHeightTwips / kTwipsPerPixel);
}

void frmOptions::ColourMainButton(const OptionSwitch& row, bool checked) {
    // Without the hook, toggling a switch changes nothing in the main window.
    if (services_.hooks.colourMainButton) services_.hooks.colourMainButton(row.colouredButton, checked);
}

OptionsDialogValues frmOptions::ControlValues() const {
    OptionsDialogValues values;
    for (size_t i = 0; i < kOptionSwitches.size(); ++i) values.switches[i] = switches_[i]->isChecked();
    for (size_t i = 0; i < kOptionPaths.size(); ++i) values.paths[i] = ToPath(pathBoxes_[i]->text());
    return values;
}

void frmOptions::cmdBrowse_Click() {
    constexpr size_t kRow = 0;
    const OptionPath& row = kOptionPaths[kRow];
    QLineEdit* box = pathBoxes_[kRow];
    // The picker starts from the folder in the box. An empty answer means no choice, and both the
    // option and the box stay as they were.
    std::string chosen = services_.folderPicker->BrowseForFolder(row.dialogTitle, FolderBrowseStart(ToPath(box->text())));
    if (chosen.empty()) return;
    // The row's member pointer selects which option string receives the folder.
    services_.m.options.*row.option = chosen;
    box->setText(FromPath(chosen));
}

void frmOptions::cmdKelvoLBrowse_Click() { BrowseProgramFile(kOptionPaths[1]); }
void frmOptions::cmdBrowseSeq_Click() { BrowseProgramFile(kOptionPaths[2]); }
void frmOptions::cmdBrowseCasm_Click() { BrowseProgramFile(kOptionPaths[3]); }

void frmOptions::BrowseProgramFile(const OptionPath& row) {
    // The index comes from the row's position in kOptionPaths, so row must be an element of that
    // table; kOptionPaths[2] gives box 2.
    size_t index = static_cast<size_t>(&row - kOptionPaths.data());
    QLineEdit* box = pathBoxes_[index];
    std::string chosen;
    try {
        // If the dialog throws, the handler returns with the box and option unchanged.
        chosen = services_.programPicker->ChooseProgramFile(row.dialogTitle, kProgramFilesFolder);
    } catch (const std::exception&) {
        return;  // a dialog that fails to show changes nothing
    }
    if (chosen.empty()) return;
    box->setText(FromPath(chosen));
    // The option is taken back from the box after the encoding round trip, so it equals what
    // ControlValues would store on close.
    services_.m.options.*row.option = ToPath(box->text());
    update();
}

void frmOptions::cmdClose_Click() {
    // Switches and paths reach the options only here; closing the window any other way leaves the
    // switches as they were.
    StoreOptionsDialogValues(ControlValues(), services_.m.options);
    // ReprocessAfterClose decides whether to reprocess; an empty hook makes the function null, and
    // then nothing is queued.
    std::function<void()> reprocess = ReprocessAfterClose(services_.m) ? services_.hooks.stopAndReprocess : nullptr;
    // Closing runs closeEvent, which saves the window's place and marks it closed.
    close();
    // Processing again unloads the view windows, this one among them: it
    // runs after this handler has returned, never under the button's click.
    if (reprocess) QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(reprocess), Qt::QueuedConnection);
}

void frmOptions::Form_Unload() {
    try {
        // Errors are reported under the label "Form_Unload" instead of propagating, so the close
        // still completes.
        SaveFormPosition(*this, *services_.settings);
    } catch (const RuntimeError& error) {
        ReportErrors(services_.ui, error, "Form_Unload");
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "Form_Unload");
    }
}

void frmOptions::closeEvent(QCloseEvent* event) {
    Form_Unload();
    // This mark makes showEvent run Form_Load again the next time the window appears.
    closed_ = true;
    event->accept();
}

void frmOptions::showEvent(QShowEvent* event) {
    // Shown again after it was closed: it loads afresh, as a new window
    // would, so switches changed without "&Close" are back to the options.
    if (closed_) {
        closed_ = false;
        Form_Load();
    }
    QWidget::showEvent(event);
}

}  // namespace kantibo
