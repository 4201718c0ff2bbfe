#pragma once

// The volume view's sliders and its two "Set" buttons.

#include <array>
#include <cstdint>
#include <optional>

#include "foundation/ModuleState.h"

namespace kantibo {

// Slider values per channel (index 0 unused).
using ChannelSliders = std::array<int32_t, kChannelSlots>;

// What the sliders and the average label show for the volume table.
struct VolumeLevels {
    std::array<bool, kChannelSlots> hasEvents{};  // the channel has volume events
    ChannelSliders loudest{};                      // its loudest volume, from 0
    std::optional<int32_t> average;                // of the loudest volumes above 1, rounded down
};
VolumeLevels ReadVolumeLevels(const ReadPassTables& tables);

// "&Set": every volume event of a channel is scaled so the channel's loudest
// event takes the slider's level: the whole part of slider / loudest ×
// value, at most 127, written into FileImage and the table. A channel
// without events, or whose events are all 0, is left alone (it has no
// loudest event to scale from). Returns the channels left alone that have
// events.
std::array<bool, kChannelSlots> SetChannelVolumes(KantiboModule1& m, const ChannelSliders& sliders);

// "Se&t ": the sliders of channels with volume events moved by `percent`
// (-50 to +50): the whole part of (percent / 100 + 1) × slider, at least 0.
ChannelSliders ScaleSliders(const ChannelSliders& sliders, const std::array<bool, kChannelSlots>& hasEvents,
                            int32_t percent);

}  // namespace kantibo
