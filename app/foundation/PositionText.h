#pragma once

// The one place that writes and reads a position as the tables hold it:
// measure from 1 after one blank, beat from 1 in two digits and tick within
// the beat in three digits, joined by colons (" 1:01:000"; more digits when a
// value needs them).

#include <cstdint>
#include <optional>
#include <string>

namespace kantibo {

struct MusicalPosition {
    int64_t measure = 1;  // from 1
    int64_t beat = 1;     // from 1
    int64_t tick = 0;     // within the beat

    bool operator==(const MusicalPosition&) const = default;
};

// " 1:01:000" for measure 1, beat 1, tick 0.
std::string PositionText(int64_t measure, int64_t beat, int64_t tick);
std::string PositionText(const MusicalPosition& position);

// Reads a position written with or without its leading blank; nothing for
// any other text (an empty one included).
std::optional<MusicalPosition> ParsePositionText(const std::string& text);

// The position of an absolute tick for a measure and beat length in ticks;
// both must be above 0.
MusicalPosition PositionOfTick(int64_t absoluteTicks, int64_t ticksPerMeasure, int64_t ticksPerBeat);

}  // namespace kantibo
