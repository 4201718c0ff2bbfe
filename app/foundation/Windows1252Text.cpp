#include "foundation/Windows1252Text.h"

#include <cstdint>

namespace kantibo {
namespace {

// Bytes 0x80 .. 0x9F; the five the code page leaves unused map to
// themselves.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char ByteFor(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// The length of the UTF-8 sequence that starts with `lead`, 0 when it
// starts none.
size_t SequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string Utf8FromWindows1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto c = static_cast<uint8_t>(byte);
        AppendUtf8(text, (c >= 0x80 && c < 0xA0) ? kHighControls[c - 0x80] : c);
    }
    return text;
}

namespace {

// The character of the UTF-8 sequence at `at` and its length; length 0
// when no whole, shortest sequence starts there.
struct Decoded {
    char32_t c = 0;
    size_t length = 0;
};

Decoded DecodeAt(std::string_view text, size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    const size_t length = SequenceLength(lead);
    if (length == 0 || at + length > text.size()) return {};
    char32_t c = length == 1 ? lead : (lead & (0x7F >> length));
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {};
        c = (c << 6) | (next & 0x3F);
    }
    // A longer form than the character needs is no UTF-8 either: read as
    // its character it would let a NUL or a "/" through.
    constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length]) return {};
    // Surrogate halves and code points beyond U+10FFFF are no characters:
    // a name holding their encodings is bytes of another code page.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {};
    return {c, length};
}

}  // namespace

std::string Windows1252FromUtf8(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Decoded decoded = DecodeAt(text, i);
        if (decoded.length == 0) {
            bytes += '?';
            ++i;
            continue;
        }
        bytes += ByteFor(decoded.c);
        i += decoded.length;
    }
    return bytes;
}

bool IsUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const Decoded decoded = DecodeAt(bytes, i);
        if (decoded.length == 0) return false;
        i += decoded.length;
    }
    return true;
}

std::string Windows1252FromName(std::string_view name) {
    return IsUtf8(name) ? Windows1252FromUtf8(name) : std::string(name);
}

}  // namespace kantibo
