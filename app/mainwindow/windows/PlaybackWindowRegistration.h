#pragma once

#include "foundation/ModuleState.h"
#include "mainwindow/windows/WindowRegistry.h"
#include "playback/CommandContext.h"

namespace kantibo {

// The playback windows reached from the main window: the batch dialog
// frmBatch (the "Batch" key) and the pad window frmPad (Play on a pad file).
void RegisterPlaybackWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
