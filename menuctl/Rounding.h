#pragma once

#include <cmath>

namespace torvane {

// Every real-to-integer step of the control rounds to nearest with ties to
// the even neighbour (2.5 -> 2, 3.5 -> 4); std::round would send 2.5 to 3.
inline int RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return static_cast<int>(floor) + 1;
    }
    if (fraction < 0.5) {
        return static_cast<int>(floor);
    }
    const int low = static_cast<int>(floor);
    return (low % 2 == 0) ? low : low + 1;
}

}  // namespace torvane
