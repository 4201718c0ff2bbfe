#pragma once

#include "foundation/ModuleState.h"
#include "mainwindow/windows/WindowRegistry.h"
#include "playback/CommandContext.h"

namespace kantibo {

// The volume, pan, effects and tempo views and the pan-table editor, with
// the pipeline's passes they run after an edit, and the View menu's
// "E&ffects".
void RegisterMixingWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
