/*
 * Checks the Windows-1252 conversions in both directions. A table of named cases must convert each
 * way. Every one of the 256 single bytes must come back unchanged after a round trip, and must
 * match the C library's iconv reading wherever that converter defines the byte. UTF-8 that the
 * code page cannot hold must turn into question marks.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>

#include "foundation/Windows1252Text.h"

namespace kantibo {
namespace {

// The C library's own reading of one byte of the code page, for the bytes
// it defines.
std::optional<std::string> LibraryReading(unsigned char byte) {
    // Returns nullopt when the C library has no converter for this pair; the byte-by-byte test
    // turns that into a skip.
    iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* from = in;
    char* to = out;
    size_t left = 1;
    size_t room = sizeof out;
    // iconv moves from and to forward and counts left and room down. Eight bytes of room is more
    // than the longest UTF-8 sequence needs.
    const size_t result = iconv(converter, &from, &left, &to, &room);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1)) return std::nullopt;
    // The length comes from how far to moved, not from a terminator, so byte 0 gives a one-byte
    // string that holds NUL.
    return std::string(out, static_cast<size_t>(to - out));
}

struct TextCase {
    const char* name;
    std::string bytes;  // Windows-1252
    std::string text;   // UTF-8
};

TEST(Windows1252Text, ReadsTheCodePage) {
    // Each row is checked both ways, so the unused byte and the embedded NUL must also come back
    // unchanged.
    const TextCase cases[] = {
        {"ascii", "Piano 1; [000000001]", "Piano 1; [000000001]"},
        {"e acute", "Caf\xE9", "Caf\xC3\xA9"},
        {"euro", "\x80", "\xE2\x82\xAC"},
        {"curly quotes", "\x93so\x94", "\xE2\x80\x9Cso\xE2\x80\x9D"},
        {"dashes", "\x96\x97", "\xE2\x80\x93\xE2\x80\x94"},
        {"unused byte", "\x81", "\xC2\x81"},
        {"y diaeresis", "\xFF", "\xC3\xBF"},
        {"nul kept", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8FromWindows1252(c.bytes), c.text) << c.name;
        EXPECT_EQ(Windows1252FromUtf8(c.text), c.bytes) << c.name;
    }
}

TEST(Windows1252Text, EveryByteAgreesWithTheCLibraryAndComesBack) {
    int compared = 0;
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string text = Utf8FromWindows1252(byte);
        EXPECT_EQ(Windows1252FromUtf8(text), byte) << value;
        if (const auto reading = LibraryReading(static_cast<unsigned char>(value))) {
            EXPECT_EQ(text, *reading) << value;
            ++compared;
        }
    }
    // The library leaves only the five unused bytes undefined.
    if (compared == 0) GTEST_SKIP() << "the C library has no Windows-1252 converter";
    EXPECT_EQ(compared, 251);
}

TEST(Windows1252Text, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    const TextCase cases[] = {
        {"japanese", "a?b", "a\xE6\x97\xA5" "b"},
        {"emoji", "?!", "\xF0\x9F\x8E\xB9!"},
        {"greek", "?", "\xCE\x93"},
        {"lone lead byte", "?x", "\xC3x"},
        {"cut at the end", "ab??", "ab\xE2\x82"},
        {"lone continuation", "?", "\x80"},
        {"bytes that lead nothing", "??", "\xC0\xFF"},
        {"overlong slash", "???", "\xE0\x80\xAF"},
        {"overlong nul", "????", "\xF0\x80\x80\x80"},
        {"encoded surrogate", "???", "\xED\xA0\x80"},
        {"beyond unicode", "????", "\xF4\x90\x80\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(Windows1252FromUtf8(c.text), c.bytes) << c.name;
}

}  // namespace
}  // namespace kantibo
