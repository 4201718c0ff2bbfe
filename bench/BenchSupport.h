#pragma once

// What the benchmarks of the main program's track walks share: a UiPort
// that shows nothing, and a single-track file image around a track's events.

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "support/RecordingUiPort.h"

namespace bench {

// Shows nothing; what the walks write to the windows is kept by the
// tests' recorders, which start empty again with each pass's rows.
using SilentUi = kantibo::test::RecordingUiPort;

inline void Put(std::vector<uint8_t>& out, std::initializer_list<uint8_t> bytes) { out.insert(out.end(), bytes); }

// A format-0 file, 480 ticks a quarter note, holding `track` and its End of
// Track.
inline std::vector<uint8_t> SingleTrackImage(std::vector<uint8_t> track) {
    Put(track, {0x00, 0xFF, 0x2F, 0x00});
    static constexpr uint8_t kHeader[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    std::vector<uint8_t> image;
    image.reserve(sizeof kHeader + 4 + track.size());
    image.assign(std::begin(kHeader), std::end(kHeader));
    const auto length = static_cast<uint32_t>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8) image.push_back(static_cast<uint8_t>(length >> shift));
    image.insert(image.end(), track.begin(), track.end());
    return image;
}

}  // namespace bench
