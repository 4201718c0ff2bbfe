/*
 * Reads and writes variable-length quantities: seven bits per byte, the high bit set on every byte
 * but the last.
 */
#include "foundation/VariableLength.h"

#include "foundation/RuntimeError.h"

namespace kantibo {

uint32_t ReadQuantity(const ByteImage& image, int64_t& pos) {
    uint32_t value = 0;
    // Four bytes hold 28 bits, so a high bit still set on the fourth is overflow.
    for (int i = 0; i < 4; ++i) {
        const uint8_t byte = image.at(pos++);
        value = (value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80) == 0) return value;
    }
    throw RuntimeError(kErrOverflow, "Variable-length quantity longer than four bytes");
}

void AppendVarLen(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

}  // namespace kantibo
