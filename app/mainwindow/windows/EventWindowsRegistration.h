#pragma once

#include "foundation/ModuleState.h"
#include "mainwindow/windows/WindowRegistry.h"
#include "playback/CommandContext.h"

namespace kantibo {

// Registers the event list (frmMidiList), the lyric view (frmLyricView) and
// the help viewer (frmInfo).
void RegisterEventWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
