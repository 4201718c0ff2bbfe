/*
 * Helpers shared by the library's tests: hex literals to bytes and back, a printable row per
 * event, and load or save round trips through files in a temporary folder. Rows walks the whole
 * event list with the library's own iterator, so it depends on QZ_Rewind resetting the cursor
 * before each walk. LoadBytes and SaveToBytes always go through a real file on disk, so every load
 * and save in a test exercises the library's path-based calls.
 */
#include "QzTestSupport.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace qz::test {

Bytes Hex(const std::string& text) {
    Bytes bytes;
    int high = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        // Digits map to 0 to 9 and letters to their place after 'A' plus 10. Any other character
        // lands outside 0 to 15: 'G' gives 16 and '-' gives a negative value. Either way the whole
        // text is refused.
        const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (value < 0 || value > 15) throw std::invalid_argument("not hex: " + text);
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + value));
            high = -1;
        }
    }
    // A lone digit left over means the text held an odd count of digits, as in "4D5". It is
    // refused rather than dropped.
    if (high >= 0) throw std::invalid_argument("odd hex digits: " + text);
    return bytes;
}

std::string ToHex(const Bytes& bytes) {
    std::ostringstream out;
    for (size_t i = 0; i < bytes.size(); ++i)
        out << (i ? " " : "") << std::uppercase << std::hex << std::setw(2) << std::setfill('0') << int{bytes[i]};
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{t=" << row.time << " type=0x" << std::hex << row.type << std::dec << " ch=" << row.channel
               << " [" << ToHex(row.bytes) << "]}";
}

std::vector<Row> Rows(MIDIFile* file) {
    std::vector<Row> rows;
    // The cursor is rewound first, so a second call lists the events again from the start. Without
    // the rewind it would resume wherever the last walk stopped.
    QZ_Rewind(file);
    int32_t id = 0, channel = 0, time = 0;
    uint32_t type = 0;
    while (QZ_ReadEvent(file, &id, &channel, &time, &type) == QZ_ERR_NONE) {
        unsigned char* bytes = nullptr;
        int32_t length = 0, at = 0;
        // Reading the bytes by id does not move the iterator, so the next QZ_ReadEvent still
        // continues the walk.
        if (QZ_ReadEventData(file, id, &at, &bytes, &length) != QZ_ERR_NONE)
            throw std::runtime_error("event data unreadable");
        rows.push_back({time, type, channel, Bytes(bytes, bytes + length)});
        // The library hands out a buffer that the caller owns; it is freed only after its bytes
        // have been copied into the row.
        QZ_Delete(bytes);
    }
    return rows;
}

uint32_t LoadBytes(MIDIFile* file, const kantibo::test::TempFolder& folder, const Bytes& bytes,
                   const std::string& name) {
    const std::string path = folder.file(name);
    kantibo::test::WriteBytes(path, bytes);
    return QZ_Load(file, path.c_str());
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes SaveToBytes(MIDIFile* file, const kantibo::test::TempFolder& folder, int32_t format, uint32_t* result) {
    const std::string path = folder.file("out.mid");
    // The old output is removed first, so a failed save cannot leave an earlier out.mid behind to
    // be read as if it were the new one.
    std::remove(path.c_str());
    const uint32_t code = QZ_Save(file, path.c_str(), format);
    if (result) *result = code;
    // The code is reported through result when asked for. Any failure yields empty bytes, never a
    // partial file.
    return code == QZ_ERR_NONE ? ReadFile(path) : Bytes();
}

}  // namespace qz::test
