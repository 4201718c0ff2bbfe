#pragma once

// Reads how the CASM routes and limits each recorded part in one section.

#include <string>

#include "foundation/ModuleState.h"

namespace kantibo {

// Results of GetChannels; callers compare against these (after trimming).
inline constexpr const char* kSectionFound = "OK";
inline constexpr const char* kSectionNotFound = "failed";

// For the section named `section` (the text of a section marker, "Main A"):
// resets CasmDestChannel and CasmNoteLow to 0 and CasmNoteHigh to 127, then
// fills, per source channel k (entry k + 1), destination channel + 1, chord
// mute byte 5, source root and the note limits from every Ctab record of
// every group whose section text contains `section` (case-sensitive; the last
// matching record wins). A newer "Ctb2" part record gives the same fields
// but its note limits, which stay the full range. CasmChordMute and
// CasmSourceRoot are not reset. CasmEnd becomes the position where the CASM walk ended; for exactly
// "Main A", CasmLengthProblem tells whether the walk covered a number of
// bytes other than the CASM chunk's length. Uses the stored TrackLength to
// find the chunk.
//
// Returns kSectionFound when a matching Ctab record was read, else
// kSectionNotFound. Damage ends the call silently with what was read so far;
// CasmEnd then stays 0 and CasmLengthProblem keeps its value. A CASM chunk
// whose length runs past the end of the image is read as no CASM at all
// (and, for "Main A", as a length problem).
std::string GetChannels(KantiboModule1& m, const std::string& section);

}  // namespace kantibo
