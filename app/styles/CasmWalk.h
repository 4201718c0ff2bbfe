#pragma once

// The one way the CASM body is read: segments ("CSEG"), each holding groups
// of one "Sdec" (the section names), any number of part records (one
// recorded part each: "Ctab", or "Ctb2" in the newer style format) and any
// number of "Cntt" (a part's extended transposition). A record of any other
// kind is stepped over by its stated length, as long as its tag is text and
// it ends inside the CASM body. The walk stops at the first bytes that are no
// such record, so on a well-formed body it ends exactly at the chunk's end
// and on a damaged one elsewhere.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/ByteImage.h"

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

// A "Ctb2" record shares with "Ctab" its fields up to the source chord type
// (offsets 0-19). What follows is laid out another way: the part's notes
// fall into three ranges (low, middle, high), the bounds of the middle one
// come first, then each range has its own block of the six settings that a
// "Ctab" record holds once at offsets 20-25, in the same order.
namespace ctb2 {
inline constexpr int kMiddleRangeLow = 20;
inline constexpr int kMiddleRangeHigh = 21;
inline constexpr int kRanges = 3;
// The offset of a range's setting, given by its "Ctab" offset (20-25).
constexpr int RangeField(int range, int ctabOffset) {
    constexpr int kFirstBlock = 22;
    constexpr int kBlockLength = ctab::kRetriggerRule - ctab::kTranspositionRule + 1;
    return kFirstBlock + range * kBlockLength + (ctabOffset - ctab::kTranspositionRule);
}
}  // namespace ctb2

// True when the part record whose tag stands at `tag` is a "Ctb2" record.
bool IsNewerPartRecord(const ByteImage& image, int64_t tag);

struct CasmWalkHandlers {
    // A group begins; `sections` is its Sdec text, one character per byte.
    std::function<void(const std::string& sections)> onGroup;
    // A part record ("Ctab" or "Ctb2") of the current group; `tag` is the
    // offset of its tag.
    std::function<void(int64_t tag, int32_t length)> onPart;
    // A "Cntt" record of the current group; `body` is the offset of its body.
    std::function<void(int64_t body)> onTransposition;
};

// Walks from the first byte of the CASM body and returns the position where
// the walk ended. `bodyEnd` is the first byte after the CASM chunk (-1: the
// end of the image); records of unknown kinds are stepped over only inside
// it. Damaged lengths raise the numbered run-time error of the byte image: 9
// for a section text or part record running past the end of the image, 6
// for a length of 2^31 or more.
int64_t WalkCasm(const ByteImage& image, int64_t bodyStart, const CasmWalkHandlers& handlers,
                 int64_t bodyEnd = -1);

}  // namespace kantibo
