#pragma once

// Giving program changes of the loaded file a new voice from the voice
// view: the bank select MSB, LSB and program bytes the parser recorded are
// patched, the view's row shows the new voice, the notes the program change
// governs are adapted (ProcessEdit) and the playback file is rebuilt.

#include <optional>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"
#include "voices/VoiceEditHooks.h"
#include "voices/VoiceRowModel.h"

namespace kantibo {

inline constexpr const char* kVoiceUpdatedStatus =
    "Ready-To Play or Save. If desired, change voice assignments by clicking on the program change and editing the "
    "assignment in the box above.";

// The index in rows.Rows() of the row whose "#" cell is `number`.
std::optional<size_t> VoiceRowIndex(const VoiceRowModel& rows, int number);

// Gives program change `number` (counted from 1 in file order) the voice
// `code` (nine digits): the three bytes at its recorded offsets (an offset of
// 0, no bank select before it, is left alone: byte 0 is the header), the
// row's "Assigned Voice" (name, one blank, bracketed code; the bracketed code
// alone when the target list has no name), ProcessEdit over the channel's
// notes up to its next program change (or the end of the image) with the
// octave shift, then playback stopped and the playback file rebuilt.
// A failure is reported with the label "UpdateVoice" and ends the update;
// the steps already made stay. True when every step ran.
bool UpdateVoice(KantiboModule1& m, UiPort& ui, VoiceRowModel& rows, const std::string& code, int number,
                 int octave, const VoiceEditHooks& hooks);

// After the image was put back and read again: every row's "Assigned
// Voice" shows the voice its program change now has, read from the bytes at
// the recorded offsets, in the text the pass wrote when that is the voice
// the pass found, else as UpdateVoice writes it. Rows whose voice did not
// change keep their text; rows without a recorded program change are left
// alone.
void ShowAssignedVoices(const KantiboModule1& m, VoiceRowModel& rows);

// Set Global: the read pass runs once, then every row whose "Voice" text
// equals `referenceVoice` exactly gets the voice, visited in `listOrder` (the
// row numbers in the order the list shows them). The numbers updated, in
// that order.
std::vector<int> SetVoiceGlobally(KantiboModule1& m, UiPort& ui, VoiceRowModel& rows, const std::string& code,
                                  const std::string& referenceVoice, const std::vector<int>& listOrder, int octave,
                                  const VoiceEditHooks& hooks);

}  // namespace kantibo
