#pragma once

#include "foundation/ModuleState.h"
#include "mainwindow/windows/WindowRegistry.h"
#include "playback/CommandContext.h"

namespace kantibo {

// Registers the windows of the main window's player: the compact player
// frmminiKantibo (the action bar's "Mini") and the MIDI output chooser
// frmMidiDevice (the Midi Device button; only when the context has the
// player's outputs).
void RegisterPlayerWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
