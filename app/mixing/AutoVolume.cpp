#include "mixing/AutoVolume.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/ReportErrors.h"
#include "foundation/SmallUtilities.h"
#include "mixing/VolumeRating.h"

namespace kantibo {
namespace {

// Scales every volume event of the channel; true when one moved by 3 or
// more (measured before clamping to 1..127).
bool ScaleChannel(KantiboModule1& m, int channel, double factor) {
    auto& values = m.tables.Vol.Value[static_cast<size_t>(channel)];
    const auto& offsets = m.tables.Vol.Offset[static_cast<size_t>(channel)];
    bool changed = false;
    for (size_t slot = 0; slot < values.size(); ++slot) {
        const int32_t old = values[slot];
        const auto scaled = static_cast<int64_t>(std::floor(factor * old));
        if (std::llabs(scaled - old) >= 3) changed = true;
        const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(scaled, 1, 127));
        // Offset 0 stands for "no event": nothing is written through it.
        if (offsets.at(slot) > 0) m.image.FileImage.set(offsets[slot], clamped);
        values[slot] = clamped;
    }
    return changed;
}

}  // namespace

bool autoSetVol(KantiboModule1& m, UiPort& ui) {
    try {
        const int target = m.file.IsStyle ? m.options.StyleVol : m.options.MidiVol;
        m.player.AutoSetValue = target;

        const auto [sum, count] = SumOfLoudestVolumes(m.tables);
        const int64_t average = count > 0 ? RoundHalfEven(static_cast<double>(sum) / count) : 1;
        const double factor = static_cast<double>(target) / static_cast<double>(average);

        bool changed = false;
        for (int channel = 1; channel <= 16; ++channel) changed = ScaleChannel(m, channel, factor) || changed;
        TestVolumeLevels(m, ui);
        if (changed) m.EditFlags[kFlagChangedVolume] = true;
        return true;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "autoSetVol");
        return false;
    }
}

bool autoMix(KantiboModule1& m, UiPort& ui) {
    try {
        const int target = m.file.IsStyle ? m.options.StyleRhythmVol : m.options.MidiRhythmVol;
        m.player.AutoSetValue = target;

        int64_t sum = 0;
        int count = 0;
        double factor = 0;
        bool changed = false;
        const auto& drums = m.voice.RhythmChannels;
        const auto listEnd = std::find(drums.begin(), drums.end(), 0);
        for (int channel = 1; channel <= 16; ++channel) {
            if (std::find(drums.begin(), listEnd, channel) == listEnd) continue;
            const int32_t loudest = LoudestVolume(m.tables, channel);
            if (loudest > 1) {
                sum += loudest;
                ++count;
            }
            // Until some drum channel has a real volume the factor stays 0,
            // so a drum channel met before that ends up at volume 1.
            if (count > 0)
                factor = static_cast<double>(target) / static_cast<double>(RoundHalfEven(static_cast<double>(sum) / count));
            changed = ScaleChannel(m, channel, factor) || changed;
        }
        TestVolumeLevels(m, ui);
        if (changed) m.EditFlags[kFlagAdjustedDrumMix] = true;
        return true;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "autoMix");
        return false;
    }
}

}  // namespace kantibo
