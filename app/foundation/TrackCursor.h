#pragma once

#include <cstdint>
#include <string>

namespace kantibo {

// Where one walk over a track stands and what it read last. Each walk owns
// its cursor, so two walks (a pass and a view reading the same image) never
// move each other's.
struct TrackCursor {
    int32_t ReadPos = 0;
    int32_t DeltaTicks = 0;
    int32_t DataLength = 0;
    std::string MetaText;
    int32_t RunningStatus = 0;
    int32_t StatusByte = 0;
    bool RunningStatusUsed = false;
};

}  // namespace kantibo
