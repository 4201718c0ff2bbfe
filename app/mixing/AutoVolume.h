#pragma once

// Scales the channel volume events of the loaded file towards a target
// while keeping the mix's proportions. Both work on the read pass's volume
// table (controllers 7 and 39 alike), patch the data bytes in FileImage and
// keep the table equal to them, then rate the result (TestVolumeLevels).
// They do not rewrite the playback file.

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// Every volume event of channels 1 to 16, by StyleVol (style) or MidiVol
// (song) over the mean of the channels' loudest volumes. Sets EditFlags
// entry 7 when some value moved by 3 or more. Returns false after a failure,
// reported with the label "autoSetVol" (no flag, no rating then).
bool autoSetVol(KantiboModule1& m, UiPort& ui);

// The drum channels that the write pass found (RhythmChannels), each once
// and in channel order, by StyleRhythmVol or MidiRhythmVol over the running
// mean of the drum channels' loudest volumes. Sets EditFlags entry 11.
// Returns false after a failure, reported with the label "autoMix".
bool autoMix(KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
