#pragma once

// Converts the voices of a style's one-touch settings for the target model.

#include "core/foundation/ModuleState.h"
#include "core/foundation/UiPort.h"

namespace kantibo {

// Walks the "MTrk" tracks inside the one-touch-settings chunk at OtsStart
// (nothing when OtsStart is 0) and, by TargetModel alone, rewrites in
// FileImage the bank select values in effect at every program change and,
// for some Mega Voices, the program; sets a zero after-touch amplitude in
// two XG part messages to 64 (EditFlags entry 24); and records every part
// as channel (three digits) and final VoiceCode in OtsVoices, which it
// empties first. Bank select bytes that the chunk does not hold are never
// written, and are recorded as 000. Errors, an 18th part included, are
// reported with the label "ProcessOTS"; what was patched and recorded stays.
void ProcessOTS(KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
