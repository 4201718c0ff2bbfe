#pragma once

// The two halves of the write pass, called by its WritePassRules: the voice
// conversion at a program change and its consequences at a note.

#include "core/ReadPassContext.h"

namespace kantibo {

// Rewrites the bank select and program bytes of the current program change
// for TargetModel and VoiceMode; appends drum channels to RhythmChannels and
// sets EditFlags 13 and 14.
void ConvertVoiceForTarget(TrackPass& pass);

// The note rules of a conversion: drum notes of the kits only TYROS,
// PSR-3000, TYROS2 and PSR-S900 have are remapped elsewhere, and velocities
// are rescaled where a channel moved onto or off a Mega Voice.
void AdjustNoteForTarget(TrackPass& pass, NoteBytes& note);

}  // namespace kantibo
