#pragma once

// The copy of a style that the player is given: the song track alone, each
// recorded part moved into C major and within its note limits as the CASM
// record of its section says, silenced where its chord mute leaves out the
// major chord, and the drum parts on MIDI channel 10.

#include <cstdint>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// ScratchImage must hold a copy of FileImage. Walks the song track of
// FileImage from offset 21 with the CASM section tables cleared, so that
// the copy depends on the image alone, calls GetChannels at every section
// marker and writes the changed status, note and velocity bytes into
// ScratchImage at the offsets they have in FileImage. Returns the offset of the FF of an
// End of Track event in ScratchImage, so that keeping bytes 0 to that + 2
// and writing that - 19 as the track length gives a complete file.
//
// When the walk ends without reaching the End of Track event (damaged data,
// reported with the label "PrepareStyle", or a track without one), the copy
// is cut after the last whole event and closed with an End of Track event of
// its own, so the player is never given a truncated track.
int64_t PrepareStyle(KantiboModule1& m, UiPort& ui);

// What the saver does for a style's Player.tmp: ScratchImage := FileImage,
// PrepareStyle, keep bytes 0 to its End of Track + 2 and set the track length at
// bytes 18 to 21. ScratchImage then holds the bytes to write.
void MakeStylePlaybackCopy(KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
