#pragma once

// The channel labels of the volume view, which the pan and effects views
// show as the voice of each channel: the channel's assigned voice from the
// voice view's rows, a separator and, for a style, the style part that
// plays on the channel.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/VoiceViewPort.h"

namespace kantibo {

// The voice view's content as the write pass left it.
struct VoiceRowsView {
    const std::vector<ListViewColumn>& columns;
    const std::vector<std::vector<std::string>>& rows;
};

// Reads the CASM channel table of one style section into
// m.style.CasmDestChannel (the style module's section reader).
using CasmSectionLoader = std::function<void(const std::string& section)>;

// The part text of a CASM destination (destination channel + 1, 0 for none).
std::string StylePartText(int32_t destination);

// Labels of channels 1 to 16 (index 0 unused). A channel with a voice row
// gets that row's assigned voice, the separator ("-" for a style, " "
// otherwise) and its part text, trimmed; one without gets
// "Grand Piano    [000000000]", the separator and the part text. Only
// channels with volume events have a part text; for a style it is looked up
// in "Main A", then, while the channel has no entry, in "Main B", "Main C",
// "Main D", "Intro A" and "Intro C", each loaded once.
std::array<std::string, kChannelSlots> ChannelLabels(KantiboModule1& m, const VoiceRowsView& voiceRows,
                                                     const CasmSectionLoader& loadSection);

// The voice part of a label: its text before the first "["; the whole label
// when it has no "[" or nothing but blanks before it (a voice known only by
// its code).
std::string VoiceBeforeCode(const std::string& label);

}  // namespace kantibo
