#pragma once

// Arithmetic the edit families share: new values from a given value or a
// percentage of the old one, worked out wide and then limited to the range
// the event can hold (never masked: 150 % of 100 is 127, not 22).

#include <algorithm>
#include <cstdint>

namespace qz {

// value, or value percent of old (integer division).
inline int64_t ScaledValue(int64_t value, int64_t old, bool percent) { return percent ? value * old / 100 : value; }

inline int32_t Limited(int64_t value, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

inline bool FitsTime(int64_t time) { return time >= INT32_MIN && time <= INT32_MAX; }
inline int32_t LimitedTime(int64_t time) { return Limited(time, INT32_MIN, INT32_MAX); }

}  // namespace qz
