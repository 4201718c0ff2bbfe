#pragma once

#include "foundation/ModuleState.h"
#include "mainwindow/windows/WindowRegistry.h"
#include "playback/CommandContext.h"

namespace kantibo {

// Registers the voice view (frmVoiceView), the voice search (frmSearch)
// and the corrections report (frmFixes). The voice rows and the voice
// choice are the main window's (frmKantibo); without that window nothing is
// registered.
void RegisterVoiceWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx);

// A loaded voice view shows the voice choice again after it was refilled.
void ShowVoiceCatalogue(WindowRegistry& registry);

}  // namespace kantibo
