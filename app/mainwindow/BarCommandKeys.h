#pragma once

// Where the keys of the tool-bar table and the menu table become commands:
// once, as the buttons and items are made. A key that names no command is
// a fault of the tables, which their test walks to catch.

#include <optional>
#include <string_view>
#include <variant>

#include "foundation/ModuleState.h"
#include "mainwindow/MainMenuTable.h"
#include "playback/BarCommands.h"
#include "playback/CommandContext.h"

namespace kantibo {

using BarCommand = std::variant<PlayBarCommand, PlayListCommand, ActionBarCommand, ViewBarCommand>;

// The command of a tool-bar button (kToolBarButtons): its bar's dispatcher
// with its key; the play bar's "Batch" starts the batch run as the play-list
// bar's does. Nothing for a key its bar has no command for.
std::optional<BarCommand> ToolBarButtonCommand(std::string_view bar, std::string_view key);

// The command of a menu item (kMainMenu) that passes a key to a dispatcher;
// nothing for an item that does not, or for a key its dispatcher has no
// command for.
std::optional<BarCommand> MenuItemCommand(MenuDispatcher dispatcher, std::string_view key);

// Runs the command through its dispatcher (Dispatchers.h).
void RunBarCommand(KantiboModule1& m, CommandContext& ctx, const BarCommand& command);

}  // namespace kantibo
