#pragma once

// How the playback copy of a style brings a part's notes into the key of C
// major: the pitch class a note ends on, counted from the chord root, for
// the bass and phrase parts (C D E G A) and for the chord and pad parts
// (C E G). A class above 11 lies in the octave above.

#include <array>

namespace kantibo {

// Style parts by destination channel (1-16) as the CASM names them.
inline constexpr int kPartSubRhythm = 9;
inline constexpr int kPartRhythm = 10;
inline constexpr int kPartBass = 11;
inline constexpr int kPartChord1 = 12;
inline constexpr int kPartChord2 = 13;
inline constexpr int kPartPad = 14;
inline constexpr int kPartPhrase1 = 15;
inline constexpr int kPartPhrase2 = 16;

//                                                   0  1  2  3  4  5  6  7  8  9  10  11
inline constexpr std::array<int, 12> kBassPhraseClass{0, 0, 2, 0, 4, 4, 4, 7, 7, 9, 7, 12};
inline constexpr std::array<int, 12> kChordPadClass{0, 0, 0, 0, 4, 4, 4, 7, 7, 7, 19, 12};

}  // namespace kantibo
