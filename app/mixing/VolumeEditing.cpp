#include "mixing/VolumeEditing.h"

#include <algorithm>
#include <cmath>

#include "mixing/ControllerRows.h"
#include "mixing/VolumeRating.h"

namespace kantibo {

VolumeLevels ReadVolumeLevels(const ReadPassTables& tables) {
    VolumeLevels levels;
    for (int channel = 1; channel <= 16; ++channel) {
        if (tables.Vol.count(channel) == 0) continue;
        levels.hasEvents[static_cast<size_t>(channel)] = true;
        levels.loudest[static_cast<size_t>(channel)] = LoudestVolume(tables, channel);
    }
    const LoudestVolumes sum = SumOfLoudestVolumes(tables);
    if (sum.count > 0) levels.average = static_cast<int32_t>(sum.sum / sum.count);
    return levels;
}

std::array<bool, kChannelSlots> SetChannelVolumes(KantiboModule1& m, const ChannelSliders& sliders) {
    std::array<bool, kChannelSlots> skipped{};
    for (int channel = 1; channel <= 16; ++channel) {
        const int32_t count = m.tables.Vol.count(channel);
        if (count == 0) continue;
        const int32_t loudest = LoudestVolume(m.tables, channel);
        if (loudest <= 0) {
            skipped[static_cast<size_t>(channel)] = true;
            continue;
        }
        const double factor = static_cast<double>(sliders[static_cast<size_t>(channel)]) / loudest;
        for (int32_t slot = 0; slot < count; ++slot) {
            const int32_t value = m.tables.Vol.Value[static_cast<size_t>(channel)][static_cast<size_t>(slot)];
            const auto scaled = static_cast<int>(std::min(127.0, std::floor(factor * value)));
            SetControllerEvent(m.image.FileImage, m.tables.Vol, channel, static_cast<size_t>(slot), std::max(0, scaled));
        }
    }
    return skipped;
}

ChannelSliders ScaleSliders(const ChannelSliders& sliders, const std::array<bool, kChannelSlots>& hasEvents,
                            int32_t percent) {
    ChannelSliders scaled = sliders;
    for (int channel = 1; channel <= 16; ++channel) {
        if (!hasEvents[static_cast<size_t>(channel)]) continue;
        const double moved = std::floor((percent / 100.0 + 1.0) * sliders[static_cast<size_t>(channel)]);
        scaled[static_cast<size_t>(channel)] = moved > 0 ? static_cast<int32_t>(moved) : 0;
    }
    return scaled;
}

}  // namespace kantibo
