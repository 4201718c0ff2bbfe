/*
 * Reads the chunk layout that follows a style's song track. It tests tags, walks the trailing
 * chunks to check that they fill the image exactly, reads lengths that must fit a signed 32-bit
 * value, and searches a short window for the CASM tag.
 */
#include "styles/StyleChunks.h"

#include "foundation/RuntimeError.h"

namespace kantibo {

bool TagAt(const ByteImage& image, int64_t pos, std::string_view tag) { return image.matches(pos, tag); }

bool TextTagAt(const ByteImage& image, int64_t pos) {
    // Checking the first and the fourth offset lets the loop read all four bytes without leaving
    // the image.
    if (!image.contains(pos) || !image.contains(pos + 3)) return false;
    for (int i = 0; i < 4; ++i) {
        const uint8_t c = image.at(pos + i);
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

bool ChunksTileTheRest(const ByteImage& image, int64_t from) {
    int64_t pos = from;
    while (pos < image.size()) {
        if (!TextTagAt(image, pos) || pos + kChunkHeaderSize > image.size()) return false;
        // The length is widened to 64 bits, so a huge length carries pos past the size and the
        // walk returns false instead of wrapping.
        pos += kChunkHeaderSize + int64_t{image.be32(pos + 4)};
    }
    return pos == image.size();
}

int32_t SignedLengthAt(const ByteImage& image, int64_t pos) {
    const uint32_t value = image.be32(pos);
    if (value > static_cast<uint32_t>(INT32_MAX)) throw RuntimeError(kErrOverflow);
    return static_cast<int32_t>(value);
}

int32_t SongTrackLength(const ByteImage& image) { return SignedLengthAt(image, kTrackLengthOffset); }

std::optional<CasmChunkPlace> FindCasmChunk(const ByteImage& image, int32_t trackLength, int64_t* stoppedAt) {
    const int64_t last = int64_t{image.size()} - 1;
    const int64_t first = int64_t{trackLength} + 20;
    const int64_t final = int64_t{trackLength} + 30;
    int64_t p = first;
    std::optional<CasmChunkPlace> found;
    if (last >= final && trackLength >= 0) {
        for (; p <= final; ++p) {
            // For a 100-byte track, p runs from 120 to 130 and stops once the image ends before p
            // + 28.
            if (last < p + 28) break;
            if (TagAt(image, p, "CASM")) {
                found = CasmChunkPlace{static_cast<int32_t>(p), SignedLengthAt(image, p + 4)};
                break;
            }
        }
    }
    if (stoppedAt) *stoppedAt = p;
    return found;
}

}  // namespace kantibo
