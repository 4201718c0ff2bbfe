/*
 * Turns message bytes into the fixed-layout hex text the describers read, and cuts values back out
 * of that text. MakeSysexText writes each byte as two upper-case digits and a blank. SysexChars
 * and SysexCharsFrom cut by 1-based positions and clip at the text's end. HexByte, ByteValue and
 * DecByte build on them to read byte n, so a byte the text lacks, or one that is not upper-case
 * hex, reads as -1 or raises the type-mismatch error.
 */
#include "events/DescriberText.h"

#include "foundation/RuntimeError.h"

namespace kantibo {
namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Lower-case letters give -1, like any other character that is not a digit.
    return -1;
}

// The value of a hex piece of one or two digits, -1 for an empty piece or
// one that is not upper-case hex (the text is always written upper-case).
int HexPieceValue(const std::string& piece) {
    if (piece.empty()) return -1;
    int value = 0;
    for (char c : piece) {
        int digit = HexDigitValue(c);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

std::string MakeSysexText(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (uint8_t b : bytes) {
        // High nibble first, then the low one: 0x4C becomes "4C ", and the bytes 43 10 become "43
        // 10 ".
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
        text += ' ';
    }
    return text;
}

std::string SysexChars(const std::string& text, int first, int last) {
    // A first position past the end gives an empty text, and a last position past it is clipped by
    // substr: characters 5..9 of "43 10 " (six characters) give "0 ".
    if (first < 1 || last < first || static_cast<size_t>(first) > text.size()) return {};
    return text.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

std::string SysexCharsFrom(const std::string& text, int first) {
    if (first < 1 || static_cast<size_t>(first) > text.size()) return {};
    return text.substr(static_cast<size_t>(first - 1));
}

// Byte 1 is characters 1..2 and byte 3 is characters 7..8; a text that stops after the first digit
// of a byte gives that one digit, which reads as its own value ("4" gives 4).
std::string HexByte(const std::string& text, int n) { return SysexChars(text, 3 * n - 2, 3 * n - 1); }

int ByteValue(const std::string& text, int n) { return HexPieceValue(HexByte(text, n)); }

std::string DecByte(const std::string& text, int n) {
    int value = ByteValue(text, n);
    if (value < 0) throw RuntimeError(kErrTypeMismatch);
    return NumberText(value);
}

std::string NumberText(int64_t value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.starts_with(prefix); }

}  // namespace kantibo
