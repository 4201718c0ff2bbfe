#pragma once

// The chunks a style carries after its song track: "CASM", the one-touch
// settings ("OTS" and a fourth letter) and the music finder ("FNR" and a
// fourth letter). Every chunk, and every sub-chunk inside the CASM body, is
// four tag bytes, a 32-bit big-endian length and that many body bytes.

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/ByteImage.h"

namespace kantibo {

inline constexpr int32_t kChunkHeaderSize = 8;
// The song track's length field and first data byte.
inline constexpr int32_t kTrackLengthOffset = 18;
inline constexpr int32_t kTrackDataOffset = 22;

// True when the bytes at pos spell tag (three or four letters, case-sensitive);
// false where the image holds fewer bytes than the tag.
bool TagAt(const ByteImage& image, int64_t pos, std::string_view tag);

// True when the four bytes at pos are printable characters: what the tag of
// a chunk of any kind looks like, as opposed to damaged bytes.
bool TextTagAt(const ByteImage& image, int64_t pos);

// True when the bytes from `from` to the end of the image are whole chunks
// (a text tag, a length and that many bytes each), the last ending with the
// image: what a style carries behind its song track.
bool ChunksTileTheRest(const ByteImage& image, int64_t from);

// A 32-bit big-endian length read as a signed number: a first byte of 128 or
// more cannot be a length and raises error 6 (Overflow); reading past the
// image raises error 9.
int32_t SignedLengthAt(const ByteImage& image, int64_t pos);

// The song track's length, bytes 18 to 21.
int32_t SongTrackLength(const ByteImage& image);

struct CasmChunkPlace {
    int32_t tag = 0;     // offset of the "C" of "CASM"
    int32_t length = 0;  // the chunk's length field
    int32_t bodyStart() const { return tag + kChunkHeaderSize; }
    int64_t lastByte() const { return int64_t{tag} + kChunkHeaderSize - 1 + length; }
    int64_t end() const { return lastByte() + 1; }
};

// Looks for the "CASM" tag from trackLength + 20 to trackLength + 30 (it
// belongs at trackLength + 22, right after the song track). A position is
// tested only while the image reaches 28 bytes beyond it and at least to
// trackLength + 30. Nothing found (image too short, or no tag in the window)
// gives no place: the length is never read from a place that holds no tag.
// `stoppedAt` receives the position where the search stopped.
std::optional<CasmChunkPlace> FindCasmChunk(const ByteImage& image, int32_t trackLength, int64_t* stoppedAt = nullptr);

}  // namespace kantibo
