#pragma once

#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <string>

namespace kantibo {

// Which dispatcher a menu item passes its key to.
enum class MenuDispatcher { None, PlayBar, PlayList, ViewBar, ActionBar };

// Builds the main window's menu tree into `bar`: every item carries its name
// as object name and its caption with the access letter. Items that only
// pass a key to a dispatcher call `dispatch`; the four toggles are
// checkable and start unchecked. The track menu (not on the bar) is
// returned for the play list's right click.
QMenu* BuildMainMenu(QMenuBar* bar, const std::function<void(MenuDispatcher, const std::string&)>& dispatch);

}  // namespace kantibo
