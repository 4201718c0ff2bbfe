/*
 * Formats and parses the position text the tables hold, and turns absolute ticks into positions.
 * For values of 0 and above, ParsePositionText reads back exactly what PositionText writes.
 */
#include "foundation/PositionText.h"

#include <charconv>
#include <cstdio>

namespace kantibo {
namespace {

// Succeeds only when the whole range is digits forming one number of 0 or more. An empty range
// fails. from_chars takes a leading minus, so the final check rejects negatives.
bool ParseNumber(const std::string& text, size_t from, size_t to, int64_t& value) {
    if (from >= to) return false;
    const char* first = text.data() + from;
    const char* last = text.data() + to;
    auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last && value >= 0;
}

}  // namespace

std::string PositionText(int64_t measure, int64_t beat, int64_t tick) {
    char buffer[80];
    // %02lld and %03lld pad but never cut, so beat 123 prints all three digits. 80 bytes hold
    // three 64-bit numbers with room to spare.
    std::snprintf(buffer, sizeof buffer, " %lld:%02lld:%03lld", static_cast<long long>(measure),
                  static_cast<long long>(beat), static_cast<long long>(tick));
    return buffer;
}

std::string PositionText(const MusicalPosition& position) {
    return PositionText(position.measure, position.beat, position.tick);
}

std::optional<MusicalPosition> ParsePositionText(const std::string& text) {
    // Only one leading blank is skipped. With two blanks the measure range starts with a blank,
    // from_chars stops there, and the parse fails.
    const size_t start = (!text.empty() && text[0] == ' ') ? 1 : 0;
    const size_t firstColon = text.find(':', start);
    if (firstColon == std::string::npos) return std::nullopt;
    const size_t secondColon = text.find(':', firstColon + 1);
    if (secondColon == std::string::npos) return std::nullopt;
    MusicalPosition position;
    if (!ParseNumber(text, start, firstColon, position.measure) ||
        !ParseNumber(text, firstColon + 1, secondColon, position.beat) ||
        !ParseNumber(text, secondColon + 1, text.size(), position.tick)) {
        return std::nullopt;
    }
    return position;
}

// Example: tick 2000 with 1920 ticks per measure and 480 per beat gives measure index 1 and rest
// 80, then beat index 0. The result is measure 2, beat 1, tick 80.
MusicalPosition PositionOfTick(int64_t absoluteTicks, int64_t ticksPerMeasure, int64_t ticksPerBeat) {
    const int64_t measureIndex = absoluteTicks / ticksPerMeasure;
    const int64_t rest = absoluteTicks - measureIndex * ticksPerMeasure;
    const int64_t beatIndex = rest / ticksPerBeat;
    return {measureIndex + 1, beatIndex + 1, rest - beatIndex * ticksPerBeat};
}

}  // namespace kantibo
