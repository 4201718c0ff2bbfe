#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ByteImage.h"

namespace kantibo {

// The note-level half of transposing a song by the voice view's semitone
// box: the transposition's own read pass calls these at each note event.

// Channels 9 and 10 carry drums and never move.
bool IsTransposedChannel(int channel);

// The note moved by the shift, held inside 0..127 so it stays a data byte.
int TransposedNote(int note, int semitones);

// Moves the note byte at noteOffset when the channel is one that moves.
void TransposeNoteAt(ByteImage& image, int64_t noteOffset, int channel, int semitones);

// Rewrites every key signature whose sharps byte lies at the given offsets
// to the key the shift gives; the major/minor byte stays, so a minor key
// moves with its relative major. An offset of 0 ends the list; a count
// outside -7..7 is left alone. The result is the name of the last key
// written, to become KeyName, or nothing when none was written.
std::optional<std::string> TransposeKeySignatures(ByteImage& image, const std::vector<int32_t>& keySigOffsets,
                                                  int semitones);

// The semitone box's text as a shift: a whole number from -12 to 12 with
// optional surrounding blanks and sign (" 0", "-5", "+3"); anything else
// reads as 0, so odd typing never transposes.
int SemitoneShiftFromText(std::string_view text);

}  // namespace kantibo
