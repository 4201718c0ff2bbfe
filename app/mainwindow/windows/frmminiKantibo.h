#pragma once

#include <QWidget>
#include <functional>

#include "foundation/ModuleState.h"
#include "platform/SettingsStore.h"
#include "playback/CommandContext.h"

class QLabel;
class QProgressBar;
class QToolBar;
class QToolButton;

namespace kantibo {

inline constexpr const char* kCompactPlayerName = "frmminiKantibo";

// What the compact player works with besides the state and the commands.
struct CompactPlayerServices {
    KantiboModule1& m;
    CommandContext& ctx;
    SettingsStore& settings;  // window positions
    std::function<bool()> restoreDefaultPositions;
    std::function<QString()> mainFileName;  // the main window's file label
    std::function<void()> showMainWindow;
    // Ends the program through the main window's unload step; it runs after
    // the click's handler has returned.
    std::function<void()> exitProgram;
};

// The compact player: a strip without a title bar that takes the main
// window's place while the user only plays the list. Its tool bar's buttons
// run the main play bar's commands (Batch opens the batch run); the
// transport commands and the elapsed-time display keep its Play and Repeat
// buttons, file name, time and progress up to date whether it is shown or
// not.
class frmminiKantibo : public QWidget {
    Q_OBJECT
public:
    explicit frmminiKantibo(CompactPlayerServices services, QWidget* parent = nullptr);

public slots:
    void PlayBarNoTxt_ButtonClick(QAction* button);
    void cmdMax_Click();
    void cmdExit_Click();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QAction* BarButton(int position) const;

    CompactPlayerServices services_;
    QToolBar* playBarNoTxt_ = nullptr;
    QLabel* lblFile_ = nullptr;
    QLabel* lblTime_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
};

}  // namespace kantibo
