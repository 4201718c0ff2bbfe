#pragma once

// The track parser: one walk over the single track of FileImage that
// records where every interesting event lies and what it says (the tables
// of ReadPassTables, the song facts, the per-channel voices and offsets) and
// corrects single events in place.
//
// The walk runs in one of two modes. Write is the same walk
// with the voice conversion added at each program change and the
// conversion's note rules at each note; those rules come in through
// WritePassRules (ReadPassContext.h), so the walk itself exists once.

#include <cstdint>
#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

class WritePassRules;

enum class PassMode {
    Read,   // records the tables and analyses the system exclusive messages
    Write,  // converts the voices for the target model as it walks
};

struct TrackPassSettings {
    // Semitones added to the notes of a song (channels 1 to 8 and 11 to 16).
    // Only the transposition's own pass sets it; every other pass leaves
    // the notes where they are.
    int32_t SemitoneShift = 0;
    // The voice conversion of a Write pass; nothing is converted without it.
    WritePassRules* WriteRules = nullptr;
};

// Runs one pass in `mode`. Bytes after
// End of Track inside the declared track are dropped from FileImage and the
// track length set to match. Returns ""
// when the walk ends, "failed" when the track cannot be read (a truncated
// track, an event running past the end of its track, an unknown status
// byte, a zero tempo ...): FileImage is left as it was before the pass and
// nothing is shown, the caller refuses the file with its own message. Only
// an unexpected fault of the program is reported, with the label
// "ProcessMidiTrack" (not during a batch run).
std::string ProcessMidiTrack(KantiboModule1& m, UiPort& ui, PassMode mode,
                             const TrackPassSettings& settings = {});

// The read pass as the lower modules get it (TableReread): true unless it failed.
bool RereadTables(KantiboModule1& m, UiPort& ui);

// Prepares the columns of the voice view's list that a Write pass fills.
void SetVoiceViewColumns(UiPort& ui);

}  // namespace kantibo
