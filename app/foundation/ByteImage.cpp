/*
 * Every method of ByteImage checks its indexes with contains before it touches bytes_, and throws
 * a RuntimeError with kErrSubscript when a byte would fall outside the image, so no access ever
 * goes past the vector.
 */
#include "foundation/ByteImage.h"

#include "foundation/RuntimeError.h"

namespace kantibo {

uint8_t ByteImage::at(int64_t index) const {
    if (!contains(index)) throw RuntimeError(kErrSubscript);
    return bytes_[static_cast<size_t>(index)];
}

void ByteImage::set(int64_t index, int64_t value) {
    if (!contains(index)) throw RuntimeError(kErrSubscript);
    // The value is range-checked only after the index; for example set(0, 256) on a non-empty
    // image throws with kErrOverflow.
    if (value < 0 || value > 255) throw RuntimeError(kErrOverflow);
    bytes_[static_cast<size_t>(index)] = static_cast<uint8_t>(value);
}

std::string ByteImage::text(int64_t index, int64_t count) const {
    if (count < 0) throw RuntimeError(kErrSubscript);
    // A zero count returns empty text even at an index past the end; otherwise the first and last
    // byte must both lie inside.
    if (count == 0) return {};
    if (!contains(index) || !contains(index + count - 1)) throw RuntimeError(kErrSubscript);
    return std::string(reinterpret_cast<const char*>(bytes_.data()) + index, static_cast<size_t>(count));
}

uint32_t ByteImage::be32(int64_t index) const {
    if (!contains(index) || !contains(index + 3)) throw RuntimeError(kErrSubscript);
    const auto* p = bytes_.data() + index;
    // The first byte is the most significant; the bytes 00 00 01 E0 give 480.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void ByteImage::setBe32(int64_t index, uint32_t value) {
    if (!contains(index) || !contains(index + 3)) throw RuntimeError(kErrSubscript);
    auto* p = bytes_.data() + index;
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
}

bool ByteImage::matches(int64_t index, std::string_view tag) const {
    // An empty tag matches at any index, even outside the image; a tag that would run past the end
    // returns false instead of throwing.
    if (tag.empty()) return true;
    if (!contains(index) || !contains(index + static_cast<int64_t>(tag.size()) - 1)) return false;
    return std::equal(tag.begin(), tag.end(), bytes_.begin() + index,
                      [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

void ByteImage::resize(int64_t size) {
    if (size < 0) throw RuntimeError(kErrSubscript);
    // Shrinking drops the trailing bytes; growing appends zero bytes, because vector::resize
    // value-initialises them.
    bytes_.resize(static_cast<size_t>(size));
}

}  // namespace kantibo
