#pragma once

// The one way the CASM body is read: segments ("CSEG"), each holding groups
// of one "Sdec" (the section names), any number of "Ctab" (one recorded part
// each) and any number of "Cntt" (a part's extended transposition). The walk
// stops at the first tag that does not fit this order, so on a well-formed
// body it ends exactly at the chunk's end and on a damaged one earlier.

#include <cstdint>
#include <functional>
#include <string>

#include "core/foundation/ByteImage.h"

namespace kantibo {

// Offsets inside a "Ctab" body (tag + 8). Nothing reads a Ctab field elsewhere.
namespace ctab {
inline constexpr int kSourceChannel = 0;
inline constexpr int kPartName = 1;  // 8 characters
inline constexpr int kPartNameLength = 8;
inline constexpr int kDestinationChannel = 9;
inline constexpr int kEditable = 10;
inline constexpr int kNoteMuteHigh = 11;
inline constexpr int kNoteMuteLow = 12;
inline constexpr int kChordMute1 = 13;
inline constexpr int kChordMute5 = 17;  // bit 0: plays on a major chord
inline constexpr int kSourceRoot = 18;
inline constexpr int kSourceChordType = 19;
inline constexpr int kTranspositionRule = 20;
inline constexpr int kTranspositionTable = 21;
inline constexpr int kHighKey = 22;
inline constexpr int kNoteLowLimit = 23;
inline constexpr int kNoteHighLimit = 24;
inline constexpr int kRetriggerRule = 25;
}  // namespace ctab

// A "Cntt" body is read as two bytes, and the walk steps ten bytes from tag
// to tag whatever its length field says.
inline constexpr int32_t kCnttStep = 10;

struct CasmWalkHandlers {
    // A group begins; `sections` is its Sdec text, one character per byte.
    std::function<void(const std::string& sections)> onGroup;
    // A "Ctab" record of the current group; `tag` is the offset of its tag.
    std::function<void(int64_t tag, int32_t length)> onPart;
    // A "Cntt" record of the current group; `body` is the offset of its body.
    std::function<void(int64_t body)> onTransposition;
};

// Walks from the first byte of the CASM body and returns the position where
// the walk ended. Damaged lengths raise the numbered run-time error of the
// byte image: 9 for a section text or part record running past the end of
// the image, 6 for a length of 2^31 or more.
int64_t WalkCasm(const ByteImage& image, int64_t bodyStart, const CasmWalkHandlers& handlers);

}  // namespace kantibo
