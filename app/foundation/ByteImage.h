#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kantibo {

// A whole file held in memory. Every read and write is bounds-checked here,
// once: an index outside the image raises run-time error 9 ("Subscript out
// of range"), a byte value outside 0..255 raises error 6 ("Overflow"), so a
// truncated or hostile file can never make a walker read past the buffer.
class ByteImage {
public:
    ByteImage() = default;
    explicit ByteImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    ByteImage(std::initializer_list<uint8_t> bytes) : bytes_(bytes) {}

    int32_t size() const { return static_cast<int32_t>(bytes_.size()); }
    bool empty() const { return bytes_.empty(); }
    bool contains(int64_t index) const { return index >= 0 && index < static_cast<int64_t>(bytes_.size()); }

    uint8_t at(int64_t index) const;
    void set(int64_t index, int64_t value);

    // Reads `count` bytes from `index` as text, one character per byte.
    std::string text(int64_t index, int64_t count) const;
    // Big-endian unsigned 32-bit value at index .. index + 3.
    uint32_t be32(int64_t index) const;
    void setBe32(int64_t index, uint32_t value);
    // True when the bytes at index spell `tag` ("MTrk", "CASM").
    bool matches(int64_t index, std::string_view tag) const;

    std::span<const uint8_t> span() const { return bytes_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    void resize(int64_t size);
    void clear() { bytes_.clear(); }

    bool operator==(const ByteImage&) const = default;

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace kantibo
