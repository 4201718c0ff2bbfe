#pragma once

#include <cstdint>
#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// Adapts the notes governed by one program change after the voice view gave
// it a new voice: the note events on `channel` whose position lies from
// fromOffset (the program byte) to toOffset - 2 (toOffset: the program byte
// of the channel's next program change, or the image's last index).
// Unless the voice mode is the fifth one, velocities are rescaled when the
// old or the new voice is a Mega Voice (TYROS, PSR-3000, TYROS2, PSR-S900
// play Mega Voices; other targets only lose them), and notes of the kits
// "126000040"/"126000043" replaced by a bank-127 kit are remapped (EditFlags
// entry 15). In every mode each note then moves by noteShift semitones (the
// octave box times 12), held inside 0..127. Run-time errors (a damaged
// track) are reported with the label "Process Edit" and end the walk; notes
// already processed keep their new bytes.
void ProcessEdit(KantiboModule1& m, UiPort& ui, const std::string& oldCode, const std::string& newCode, int channel,
                 int64_t fromOffset, int64_t toOffset, int noteShift);

// The voice view's "Make File" button: does nothing.
void MakeVoiceFile();

}  // namespace kantibo
