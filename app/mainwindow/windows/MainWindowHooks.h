#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "playback/CommandContext.h"

namespace kantibo {

// What the other windows ask of the main window, reached through the
// context's window (which is the main window in the program and a recorder
// in logic tests). Each hook does nothing once the main window is gone.

// The main window as a widget; null when the context's window is not one.
QPointer<QWidget> MainWindowWidget(CommandContext& ctx);
// True while the main window's "&Restore default form positions" is checked.
std::function<bool()> RestoreDefaultPositionsHook(CommandContext& ctx);
// Shows the main window, not modal, and brings it to the front.
std::function<void()> ShowMainWindowHook(CommandContext& ctx);

}  // namespace kantibo
