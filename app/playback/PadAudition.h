#pragma once

// Pad audition: a pad file holds four pads, pad k on MIDI channel k. One
// pad is heard alone by playing the loaded file with the notes of every
// other channel silenced.

#include <string>
#include <vector>

#include "foundation/ByteImage.h"
#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

class Player;

inline constexpr const char* kPadAuditionFile = "Pad.tmp";

// The audition image of a single-track image: its header and track header
// as they stand, then the track's events up to End of Track with every delta
// time in its shortest form, every channel event with its own status byte,
// and the velocity of each note-on and note-off 0 unless the note is on the
// channel of `chosenPad` (1 to 4; any other value silences every note).
// SysEx and meta events are framed by their stored lengths, however long,
// and copied unchanged; the track length field is set to the events
// written. A damaged or truncated track raises the numbered run-time error.
std::vector<uint8_t> BuildPadAudition(const ByteImage& source, int chosenPad);

// playPads: builds the audition of the loaded pad (FileImage), writes it to
// Pad.tmp in the program folder and plays it through the player, returning
// when it has played. A failure is reported with the label
// "playSingleSection" and gives "failed"; the program goes on.
std::string playPads(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder,
                     int chosenPad);

}  // namespace kantibo
