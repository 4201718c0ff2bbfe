#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kantibo::test {

// Bytes that read as no text format, the same on every run for one seed.
inline std::string NoiseBytes(size_t count, uint32_t seed) {
    std::string bytes;
    bytes.reserve(count);
    uint32_t state = seed;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

}  // namespace kantibo::test
