#pragma once

// Converts the voices of a style's one-touch settings for the target model.

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// Walks the "MTrk" tracks inside the one-touch-settings chunk at OtsStart
// (nothing when OtsStart is 0) and, by TargetModel alone, rewrites in
// FileImage the bank select values in effect at every program change and,
// for some Mega Voices, the program; sets a zero after-touch amplitude in
// two XG part messages to 64 (EditFlags entry 24); and records every part
// as channel (three digits) and final VoiceCode in OtsVoices, which it
// empties first. Bank select bytes that the chunk does not hold are never
// written, and are recorded as 000.
//
// Parts beyond the list's 17 entries are converted but not listed. A
// damaged track (an event running past the track's end, a length past the
// file) is left as it was read, its parts unrecorded, and one
// message names the damaged settings (not during a batch run); the others
// are converted. A damaged chunk (a track running past the chunk's end, or
// the chunk past the file's) is not converted at all: the result is false
// and the image is as it was, so the caller can refuse the file. An
// unexpected fault is reported with the label "ProcessOTS" and also leaves
// the image as it was.
bool ProcessOTS(KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
