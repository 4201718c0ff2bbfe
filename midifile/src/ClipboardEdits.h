#pragma once

// QZ_Copy, QZ_Paste and QZ_ChangeChannelInBuffer on the process-wide
// clipboard (Clipboard.h).
//
// Copies keep what belongs together: a selected note brings its note off and
// a selected RPN or NRPN its parts, linked to each other as in the file; a
// selected note off or part whose note or group is not copied stays behind,
// since pasted alone it would be an event no delete could ever take away.

#include <cstdint>

#include "MIDIFile.h"

namespace qz {

// Replaces the clipboard with copies of the file's selected events and the
// file's resolution.
uint32_t CopySelected(MIDIFile& file);

// Inserts copies of the clipboard so that its first event lands at `time`,
// rescaled from the clipboard's resolution to the file's (the clipboard stays
// rescaled); with replace, first deletes the file's events in the pasted span
// on the channel (-2 every event, -1 those without channel). Pasted events
// are not selected. QZ_ERR_NO_PPQN when the clipboard's events have no
// resolution to rescale from; QZ_ERR_INVALID_PARAM when pasted times would
// leave the 32-bit range. Nothing changes when the paste is refused.
uint32_t Paste(MIDIFile& file, int32_t time, bool replace, int32_t channel);

// Every clipboard event with a channel gets the new one; a channel outside
// 0..15 changes nothing.
void ChangeChannelInClipboard(int32_t channel);

}  // namespace qz
