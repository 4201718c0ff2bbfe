#pragma once

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"
#include "voices/VoiceEditHooks.h"

namespace kantibo {

inline constexpr const char* kTransposeOnlyMidi = "Transpose is only available for Midi files";

// The voice view's "Transpose": stops playback, moves the notes of every
// channel but 9 and 10 by `semitones` (the transposition's own read pass),
// rewrites every key signature of the file to the new key and makes the
// last one KeyName, rebuilds the playback file and reads the tables again.
// A style gets only the message; with no processed file nothing happens.
// Failures are reported with the label "Transpose"; the steps made stay.
// True when the song was transposed.
bool TransposeSong(KantiboModule1& m, UiPort& ui, int semitones, const VoiceEditHooks& hooks);

}  // namespace kantibo
