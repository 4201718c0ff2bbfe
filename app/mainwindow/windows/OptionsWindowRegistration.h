#pragma once

#include "foundation/ModuleState.h"
#include "mainwindow/windows/WindowRegistry.h"
#include "playback/CommandContext.h"

namespace kantibo {

// Registers the options window (frmOptions). It works on the program's
// state, colours the main window's "AutoVolSet" and "AutoMixSet" buttons,
// keeps its design place while "&Restore default form positions" is checked
// and, closed with "&Close" while a file is loaded, stops the player and
// processes the file again.
void RegisterOptionsWindow(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
