#pragma once

#include <cstdint>

namespace torvane {

inline int32_t LOWORD(int32_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value) & 0xFFFFu);
}

inline int32_t HIWORD(int32_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) >> 16));
}

inline int32_t MAKELONG(int16_t loWord, int16_t hiWord)
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(hiWord)) << 16) |
                                static_cast<uint16_t>(loWord));
}

// The same combination with the high word first, as the control's own
// callers pass it.
inline int32_t MakeLong(int16_t hiWord, int16_t loWord)
{
    return MAKELONG(loWord, hiWord);
}

}  // namespace torvane
