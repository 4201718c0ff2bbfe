#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/UiPort.h"

namespace kantibo {

// What a play-list row shows of a file besides its name, folder, size and
// date. Read into a buffer and cursor of its own: the loaded file, its
// tables and every module variable stay as they are.
struct FileDetails {
    bool IsStyle = false;
    int32_t TempoBpm = 0;      // of the last tempo event read; 120 when the walk met none
    int32_t DisplayTempo = 0;  // scaled to the beat of the time signature read before it
    int32_t TimeSigNum = 0;
    int32_t TimeSigDen = 0;
    std::string KeyName = " ";
    std::string CopyrightText = " ";
    bool HasMegaVoices = false;
    std::vector<std::string> MainMarkers;  // marker texts holding "Main", in file order
    uint8_t FormatByte = 0;
    bool StartsWithMT = false;
};

// Walks the first track of a file's bytes: a song, pad or voice file up to
// its first note, a style to its end. `name` decides whether it is a style.
// "" when the walk reached End of Track or the track's end, "failed" for an
// unknown meta type, a read past the end of the data or a value too large
// for its field. A meta text running past the end of the file fails too,
// with the message that loading gives a damaged file.
std::string ReadFileDetails(std::span<const uint8_t> bytes, const std::string& name, UiPort& ui,
                            FileDetails& details);

// Reads the file and walks it as above; a file that cannot be read gives
// "failed".
std::string GetFileDetails(const std::string& path, UiPort& ui, FileDetails& details);

// The key name for a key signature's stored byte: the fifteen names from
// "Cb/G#m" to "C#/A#m", two blanks for any other byte.
std::string DetailsKeyName(uint8_t sharpsByte);

}  // namespace kantibo
