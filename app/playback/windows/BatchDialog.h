#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/ModuleState.h"
#include "platform/FolderPicker.h"
#include "platform/SettingsStore.h"
#include "playback/CommandContext.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace kantibo {

inline constexpr const char* kBatchWindowName = "frmBatch";

// An input box: title, prompt and default text; nothing when cancelled.
using InputBox =
    std::function<std::optional<std::string>(const std::string& title, const std::string& prompt,
                                             const std::string& defaultText)>;

struct BatchDialogServices {
    KantiboModule1& m;
    CommandContext& ctx;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<FolderPicker> folderPicker;
    InputBox inputBox;
    // "&Restore default form positions" is checked: the window keeps its
    // design place.
    std::function<bool()> restoreDefaultPositions;
    // The folder the picker starts in when no output folder is chosen.
    std::string homeFolder;
};

// frmBatch, "Batch Process": which play-list rows a batch run takes, the
// output folder (BatchFolder) with Browse and Make Folder, Process and
// Cancel. Process and Cancel unload the window, so the next showing starts
// afresh with "&All files".
class frmBatch : public QWidget {
    Q_OBJECT
public:
    explicit frmBatch(BatchDialogServices services, QWidget* parent = nullptr);
    ~frmBatch() override;

    // The input box of Make Folder, owned by this window once it exists.
    void SetInputBox(InputBox box) { services_.inputBox = std::move(box); }

public slots:
    void cmdBrowse_Click();
    void cmdMakeFolder_Click();
    void cmdProcess_Click();
    void CmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void Form_Unload();
    void ShowFolder();
    // The registry owns the window: it is unloaded once this handler has
    // returned.
    void UnloadLater();

    BatchDialogServices services_;
    QRadioButton* optChecked_ = nullptr;
    QRadioButton* optAll_ = nullptr;
    QLabel* lblOutputDirectory_ = nullptr;
    bool unloading_ = false;
};

}  // namespace kantibo
