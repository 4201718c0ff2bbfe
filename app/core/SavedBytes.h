#pragma once

// The bytes a save writes for the loaded image. The image may hold what a
// damaged file brought along: bytes after the last whole chunk (a chunk cut
// short, a stray byte), and channel events in running status right after a
// meta or SysEx event, which the file standard does not allow (the program's
// own reader lets running status run on there; strict readers do not). The
// saved file holds whole chunks only and spells such status bytes out.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kantibo {

struct SavedBytes {
    std::vector<uint8_t> bytes;
    // How many bytes of the image belong to no chunk and were left out.
    int64_t leftOut = 0;
};

// The header chunk, then every whole chunk of the image in order: a chunk
// is four text characters, a big-endian length and that many bytes, all
// inside the image. Bytes where no chunk stands are left out up to the next
// place from which whole chunks run to the end of the image. In every track
// ("MTrk"), at the top or inside a one-touch-settings chunk ("OTS..."), a
// channel event that uses running status right after a meta or SysEx event
// gets its status byte, and the chunk lengths grow to match; a track is
// changed only as far as its events can be read and their data bytes are
// below 0x80, the rest stays as it is. Where nothing changes, the image is
// copied whole.
// An image that does not start with a whole "MThd" chunk is given back as it
// is.
SavedBytes BytesToSave(std::span<const uint8_t> image);

// What the user is told when bytes were left out: "" when none were.
std::string LeftOutNote(int64_t leftOut);

}  // namespace kantibo
