#pragma once

// The track parser: one walk over the single track of FileImage that
// records where every interesting event lies and what it says (the tables
// of ReadPassTables, the song facts, the per-channel voices and offsets) and
// corrects single events in place.
//
// The walk runs in the mode "read" or "write". "write" is the same walk
// with the voice conversion added at each program change and the
// conversion's note rules at each note; those rules come in through
// WritePassRules (ReadPassContext.h), so the walk itself exists once.

#include <cstdint>
#include <string>

#include "core/foundation/ModuleState.h"
#include "core/foundation/UiPort.h"

namespace kantibo {

class WritePassRules;

struct TrackPassSettings {
    // Semitones added to the notes of a song (channels 1 to 8 and 11 to 16).
    // Only the transposition's own pass sets it; every other pass leaves
    // the notes where they are.
    int32_t SemitoneShift = 0;
    // The voice conversion of mode "write"; nothing is converted without it.
    WritePassRules* WriteRules = nullptr;
};

// Runs one pass in `mode` ("read" or "write", compared exactly). Returns ""
// when the walk ends, "failed" when the track cannot be read (a truncated
// track, a length running past the end of the image, an unknown status
// byte, a zero tempo ...): the error is reported with the label
// "ProcessMidiTrack" (not during a batch run) and FileImage is left as it
// was before the pass.
std::string ProcessMidiTrack(KantiboModule1& m, UiPort& ui, const std::string& mode,
                             const TrackPassSettings& settings = {});

// The read pass as the lower modules get it (TableReread): true unless it failed.
bool RereadTables(KantiboModule1& m, UiPort& ui);

// Prepares the columns of the voice view's list that mode "write" fills.
void SetVoiceViewColumns(UiPort& ui);

}  // namespace kantibo
