#include "mixing/VolumeRating.h"

#include <algorithm>
#include <string>

#include "foundation/ReportErrors.h"

namespace kantibo {
namespace {

constexpr int kIndicatorSegments = 26;

}  // namespace

int32_t LoudestVolume(const ReadPassTables& tables, int channel) {
    const auto& values = tables.Vol.Value[static_cast<size_t>(channel)];
    int32_t loudest = 0;
    for (int32_t value : values) loudest = std::max(loudest, value);
    return loudest;
}

LoudestVolumes SumOfLoudestVolumes(const ReadPassTables& tables) {
    LoudestVolumes result;
    for (int channel = 1; channel <= 16; ++channel) {
        if (tables.Vol.count(channel) < 1) continue;
        const int32_t loudest = LoudestVolume(tables, channel);
        if (loudest > 1) {
            result.sum += loudest;
            ++result.count;
        }
    }
    return result;
}

VolumeBand AcceptedVolumeBand(const Options& options, bool isStyle) {
    const int target = isStyle ? options.StyleVol : options.MidiVol;
    const int tolerance = isStyle ? options.StyleVariation : options.MidiVariation;
    VolumeBand band{target - tolerance, target + tolerance};
    if (band.low < 0) band.low = 1;
    if (band.high > 127) band.high = 127;
    return band;
}

IndicatorZones LevelIndicatorZones(const VolumeBand& band) {
    IndicatorZones zones;
    zones.below = static_cast<int>(static_cast<double>(kIndicatorSegments) / 127.0 * band.low);
    zones.above = kIndicatorSegments - static_cast<int>(band.high / 127.0 * kIndicatorSegments) + 1;
    zones.inside = kIndicatorSegments - zones.below - zones.above;
    return zones;
}

std::optional<int> TestVolumeLevels(KantiboModule1& m, UiPort& ui) {
    try {
        const VolumeBand band = AcceptedVolumeBand(m.options, m.file.IsStyle);
        const IndicatorZones zones = LevelIndicatorZones(band);
        ui.SetLevelIndicatorZones(zones.below, zones.inside, zones.above);

        const auto [sum, count] = SumOfLoudestVolumes(m.tables);
        if (count == 0) {
            ui.SetVolStatusText("NoVolCmds");
            return std::nullopt;
        }
        const int average = static_cast<int>(sum / count);
        ui.SetLevelIndicator(average);
        const std::string shown = " Vol " + std::to_string(average);
        if (average > band.high) {
            ui.SetVolStatusText(shown + "= Hi");
            ui.SetWarningText("Midi Volume Above Normal");
            ui.SetVolumeButtonPicture(kVolumeHighPicture);
        } else if (average < band.low) {
            ui.SetVolStatusText(shown + "= Low");
            ui.SetWarningText("Midi Volume Below Normal");
            ui.SetVolumeButtonPicture(kVolumeLowPicture);
        } else {
            ui.SetVolStatusText(shown + "= OK");
            ui.SetWarningText("");
            ui.SetVolumeButtonPicture(kVolumeNormalPicture);
        }
        return average;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "TestVolumeLevels");
        return std::nullopt;
    }
}

}  // namespace kantibo
