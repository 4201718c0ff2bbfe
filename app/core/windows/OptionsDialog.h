#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "foundation/ModuleState.h"
#include "core/OptionsDialogLogic.h"
#include "foundation/UiPort.h"
#include "platform/FolderPicker.h"
#include "platform/ProgramFilePicker.h"
#include "platform/SettingsStore.h"

class QCheckBox;
class QLineEdit;

namespace kantibo {

// What the options window reaches in the main window; each may be left
// empty (then it answers false or does nothing).
struct OptionsDialogHooks {
    // "&Restore default form positions" is checked: the window keeps its
    // design place.
    std::function<bool()> restoreDefaultPositions;
    // Colours a main-window button (kAutoVolButton, kAutoVolMixButton) light
    // green, or back to the button face.
    std::function<void(const std::string& button, bool lightGreen)> colourMainButton;
    // Stops the player ("Stop" of the play bar) and processes the loaded
    // file again, then prepares it for playback unless processing failed.
    std::function<void()> stopAndReprocess;
};

struct OptionsDialogServices {
    KantiboModule1& m;
    UiPort& ui;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<FolderPicker> folderPicker;
    std::unique_ptr<ProgramFilePicker> programPicker;
    OptionsDialogHooks hooks;
};

// frmOptions, the "Options" window: the nine automatic switches and the four
// paths. It shows the options of the state when it loads (when it is made,
// and again when it is shown after being closed) and writes the switches
// back only on "&Close"; a browsed path goes into its option at once.
class frmOptions : public QWidget {
    Q_OBJECT
public:
    explicit frmOptions(OptionsDialogServices services, QWidget* parent = nullptr);
    ~frmOptions() override;

    // Fills the controls, places the window and sets its height.
    void Form_Load();

public slots:
    void cmdBrowse_Click();
    void cmdKelvoLBrowse_Click();
    void cmdBrowseSeq_Click();
    void cmdBrowseCasm_Click();
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ColourMainButton(const OptionSwitch& row, bool checked);
    void BrowseProgramFile(const OptionPath& row);
    OptionsDialogValues ControlValues() const;
    // Form_Unload: the window's place is saved whenever it closes.
    void Form_Unload();

    OptionsDialogServices services_;
    std::array<QCheckBox*, kOptionSwitches.size()> switches_{};
    std::array<QLineEdit*, kOptionPaths.size()> pathBoxes_{};
    bool closed_ = false;
};

}  // namespace kantibo
