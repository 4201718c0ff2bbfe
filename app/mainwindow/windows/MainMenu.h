#pragma once

#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "mainwindow/BarCommandKeys.h"

namespace kantibo {

// Builds the main window's menu tree into `bar`: every item carries its name
// as object name and its caption with the access letter. Items that stand
// for a tool-bar button call `run` with the command their key names (a key
// naming none is a fault of the table and throws); the four toggles are
// checkable and start unchecked. The track menu (not on the bar) is
// returned for the play list's right click.
QMenu* BuildMainMenu(QMenuBar* bar, const std::function<void(const BarCommand&)>& run);

}  // namespace kantibo
