#pragma once

// A small style with all the chunks the style views show: a song track of
// the set-up part and three sections, a CASM that routes the parts by
// section, one-touch settings and music finder records.

#include <vector>

#include "support/MidiImageBuilder.h"
#include "support/StyleImageBuilder.h"

namespace kantibo::test {

// Source channels (0-based) of the song track's parts.
inline constexpr int kSubRhythmSource = 8;
inline constexpr int kRhythmSource = 9;
inline constexpr int kBassSource = 10;
inline constexpr int kChordSource = 11;
// Played by the bass in "Main B" and by the pad in the other sections.
inline constexpr int kSwitchingSource = 12;

// SFF1 (a program change), "Main A", "Main B" and "Ending A", each with notes
// whose pitch classes the playback copy leaves as they are.
std::vector<Event> SectionSongTrack();
// Groups "Main A Main B" (sub rhythm, rhythm, bass, chord 1), "Main B"
// (source 12 on the bass), "Main A Ending A" (source 12 on the pad), and a
// Cntt record.
Bytes SectionCasm();
// The four parts of two one-touch settings.
Bytes SectionOts();
Bytes SectionMusicFinder();
Bytes SectionStyleImage();

}  // namespace kantibo::test
