#pragma once

#include <string_view>

namespace kantibo {

// The note-level consequences of moving a channel onto or off a Mega Voice.
// A Mega Voice plays its normal sound in a lower velocity range than a
// standard voice and puts noises on its top keys, so the velocities are
// rescaled and the noise notes silenced (or, for one group, moved an octave).
// Shared by the write pass (a conversion) and the voice view's edit pass (a
// voice chosen by hand).

struct NoteVelocity {
    int note = 0;
    int velocity = 0;
};

// The Mega Voices the rules know, by the velocity layout they share; every
// other bank-MSB-8 code is Other.
enum class MegaGroup { A, B, C, D, E, F, G, Other };

MegaGroup MegaGroupOf(std::string_view code);

// Products are exact decimal arithmetic rounded down (50 x 0.7 is 35), and
// the velocity comes out capped at 127. A note on that sounded keeps at
// least velocity 1 unless the rule silences its key on purpose (velocity 0).
// A rule that would move a note below 0 leaves the note where it is.
NoteVelocity MegaToStandard(std::string_view oldCode, NoteVelocity in);
NoteVelocity MegaToMega(std::string_view oldCode, std::string_view newCode, NoteVelocity in);
NoteVelocity StandardToMega(std::string_view newCode, NoteVelocity in);

}  // namespace kantibo
