#pragma once

// The variable-length quantity of Standard MIDI Files: seven bits a byte,
// most significant group first, bit 7 set on every byte but the last.

#include <cstdint>
#include <vector>

namespace qz {

// Files may hold at most four bytes (values up to 0x0FFFFFFF); longer ones
// are refused as damaged.
inline constexpr int kMaxFileVarLenBytes = 4;

inline int VarLenSize(uint32_t value) {
    int size = 1;
    while (value >>= 7) ++size;
    return size;
}

// Writes one to five bytes at out; returns how many.
inline int EncodeVarLen(uint32_t value, uint8_t* out) {
    const int size = VarLenSize(value);
    for (int i = size - 1; i >= 0; --i) {
        out[i] = static_cast<uint8_t>((value & 0x7F) | (i == size - 1 ? 0 : 0x80));
        value >>= 7;
    }
    return size;
}

inline void AppendVarLen(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[5];
    const int size = EncodeVarLen(value, bytes);
    out.insert(out.end(), bytes, bytes + size);
}

enum class VarLenStatus { Ok, Truncated, TooLong };

struct VarLen {
    uint32_t value = 0;
    int32_t size = 0;  // bytes taken
    VarLenStatus status = VarLenStatus::Ok;
};

// Reads a quantity of at most maxBytes bytes from [p, end).
inline VarLen DecodeVarLen(const uint8_t* p, const uint8_t* end, int maxBytes = kMaxFileVarLenBytes) {
    VarLen result;
    for (;;) {
        if (p + result.size >= end) {
            result.status = VarLenStatus::Truncated;
            return result;
        }
        if (result.size == maxBytes) {
            result.status = VarLenStatus::TooLong;
            return result;
        }
        const uint8_t byte = p[result.size++];
        result.value = (result.value << 7) | (byte & 0x7F);
        if (!(byte & 0x80)) return result;
    }
}

}  // namespace qz
