#pragma once

// A test-only merger of a format 1 Standard MIDI File into one track, for
// running the single-track parser over real multi-track songs. Events keep
// their times; at equal times the earlier track comes first. Every event
// gets its own status byte; the tracks' End of Track events are replaced by
// one at the end.

#include "support/MidiImageBuilder.h"

namespace kantibo::test {

// Throws std::runtime_error on an image it cannot read.
Bytes MergeTracksToFormat0(const Bytes& smf);

}  // namespace kantibo::test
