#pragma once

// What the style views reach outside themselves, given to each by the main
// window when it registers them; hooks left empty do nothing.

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/TableReread.h"
#include "foundation/UiPort.h"
#include "platform/SettingsStore.h"
#include "platform/windows/ReportList.h"

class QAction;
class QLayout;
class QTreeWidget;
class QWidget;

namespace kantibo {

class Player;

struct StyleWindowHooks {
    // "&Restore default form positions" is checked on the main window.
    std::function<bool()> restoreDefaultPositions;
    // Shows another window by name without waiting for it.
    std::function<void(const std::string& window)> showWindow;
    // "Stop" of the play bar.
    std::function<void()> stopPlayback;
    // Releases the Repeat buttons of the main window's and the compact player's play bars.
    std::function<void()> releaseRepeat;
    // The main window's place in pixels (left, top, width), to put the marker view beside it.
    std::function<std::array<int, 3>()> mainWindowPlace;
    // Repaints the main window.
    std::function<void()> repaintMainWindow;
    // The main window's icon box shows the icon of that id.
    std::function<void(const std::string& iconId)> showIcon;
    // The main window's ProgressBar2: value and maximum.
    std::function<void(int value, int maximum)> setProgress2;
    // Prints a report list with its title (the current file's name); failures
    // are reported as the printer's Part of the window says (see each window).
    std::function<void(QTreeWidget& list, const std::string& title)> printList;
};

struct StyleWindowServices {
    KantiboModule1& m;
    UiPort& ui;
    Player* player = nullptr;
    std::string programFolder;
    std::shared_ptr<SettingsStore> settings;  // window positions; none: not kept
    TableReread reread;                       // the parser's read pass
    StyleWindowHooks hooks;
};

// A view's menu bar of two commands, print and close, set on its layout.
struct ViewMenu {
    QAction* print;
    QAction* exit;
};
ViewMenu AddViewMenu(QWidget& window, QLayout& layout, const QString& printCaption, const char* printName,
                     const QString& closeCaption);

// Restores the window's saved place unless default positions are asked for.
void RestorePlace(QWidget& window, const StyleWindowServices& services);
void SavePlace(const QWidget& window, const StyleWindowServices& services);
// The text of CurrentFile after its last folder separator: the printed title.
std::string CurrentFileTitle(const KantiboModule1& m);

}  // namespace kantibo
