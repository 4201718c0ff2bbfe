#pragma once

// Rates the loaded file's channel volumes against the song or style target
// and shows the rating on the main window.

#include <optional>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// Pictures of the view tool bar's Volume button for each rating.
inline constexpr int kVolumeHighPicture = 37;
inline constexpr int kVolumeLowPicture = 2;
inline constexpr int kVolumeNormalPicture = 36;

// The largest volume value of a channel, from 0.
int32_t LoudestVolume(const ReadPassTables& tables, int channel);

// Sum and count of the channels' loudest volumes, over channels 1 to 16
// that have volume events and a loudest value above 1.
struct LoudestVolumes {
    int64_t sum = 0;
    int count = 0;
};
LoudestVolumes SumOfLoudestVolumes(const ReadPassTables& tables);

struct VolumeBand {
    int low = 0;
    int high = 0;
};
// Target ± tolerance for a style or a song; a low below 0 becomes 1, a high
// above 127 becomes 127.
VolumeBand AcceptedVolumeBand(const Options& options, bool isStyle);

// The level indicator's 26 segments split into the zones below, inside and
// above the band.
struct IndicatorZones {
    int below = 0;
    int inside = 0;
    int above = 0;
};
IndicatorZones LevelIndicatorZones(const VolumeBand& band);

// Sets the indicator's zones and, when some channel has a loudest volume of
// 2 or more, its value, laVolStatus (" Vol 69= OK"), lblWarning and the
// Volume button's picture; otherwise laVolStatus shows "NoVolCmds" and the
// rest keeps its state. Returns the average of the loudest volumes (rounded
// down) or nothing when no channel counts. Errors are reported with the label
// "TestVolumeLevels".
std::optional<int> TestVolumeLevels(KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
