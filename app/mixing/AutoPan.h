#pragma once

// The automatic pan: every pan event of the loaded file takes the pan that
// the working pan table gives the program of its channel's voice. It works
// from the document itself (the program changes and the pan table of the
// last read pass), so a batch run with no window open gets the same result
// as the pan view's "&AutoPanSet" button.

#include <array>
#include <map>
#include <string>

#include "foundation/ModuleState.h"

namespace kantibo {

// The program of each channel's voice as three digits ("005"): the program
// byte, as it now stands in FileImage, of the channel's first program change
// in the track; "000" for a channel that has none (its voice is taken as the
// grand piano).
std::array<std::string, kChannelSlots> ChannelProgramKeys(const ByteImage& image, const VoiceState& voice);

// Gives every listed pan event (channels 1 to 16, each channel's events up
// to its first value 0) the table's pan for its channel's program key, in
// FileImage and in the pan table of the read pass, also when the value does
// not change, and sets EditFlags entry 19 for each. Events whose key the
// table lacks keep their value. Returns how many events were set.
int ApplyPanTable(KantiboModule1& m, const std::map<std::string, int>& table);

// ApplyPanTable with MyPan.mpp of the program folder (a missing file changes
// nothing). Rewriting and reopening the playback file is left to the caller,
// which skips it during a batch run.
int AutoPanSet(KantiboModule1& m, const std::string& programFolder);

}  // namespace kantibo
