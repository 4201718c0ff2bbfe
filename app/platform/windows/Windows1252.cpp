/*
 * Converts between Windows-1252 bytes and Qt text, one byte per character. Only bytes 0x80..0x9F
 * differ from Latin-1; they are looked up in a 32-entry table.
 */
#include "platform/windows/Windows1252.h"

namespace kantibo {
namespace {

// Bytes 0x80 .. 0x9F; the five the code page leaves unused map to
// themselves.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QString FromWindows1252(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Every other byte gives the character with the same code.
    for (unsigned char c : bytes) text += (c >= 0x80 && c < 0xA0) ? QChar(kHighControls[c - 0x80]) : QChar(c);
    return text;
}

std::string ToWindows1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += static_cast<char>(u);
            continue;
        }
        // Any other character is searched for in the table, and entry i becomes byte 0x80 + i. A
        // character found nowhere becomes '?'. Each UTF-16 unit is handled on its own, so a
        // character beyond U+FFFF gives two '?'.
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (kHighControls[i] == u) mapped = static_cast<char>(0x80 + i);
        bytes += mapped;
    }
    return bytes;
}

}  // namespace kantibo
