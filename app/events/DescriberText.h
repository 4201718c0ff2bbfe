#pragma once

// The text form the describers read: a message's data bytes as two
// upper-case hex digits and one blank each ("43 10 4C 00 00 7E 00 F7 "), so
// byte n stands at characters 3n-2 and 3n-1 (1-based). Pieces are cut at
// those fixed places; a piece past the end of a short text is empty or
// shorter, never a read past the text.

#include <cstdint>
#include <span>
#include <string>

namespace kantibo {

// The data bytes as the describers' text.
std::string MakeSysexText(std::span<const uint8_t> bytes);

// Characters first..last (1-based, inclusive) of the text; what lies past
// its end is left out.
std::string SysexChars(const std::string& text, int first, int last);
// Characters from `first` (1-based) to the end of the text.
std::string SysexCharsFrom(const std::string& text, int first);

// The two hex digits of byte n, or less when the text stops inside it.
std::string HexByte(const std::string& text, int n);

// Byte n's value in decimal behind one blank (" 64"). A byte missing from
// the text, or one that is not hex, is no number: raises error 13.
std::string DecByte(const std::string& text, int n);
// Byte n's value, or -1 when the text lacks it or it is not hex.
int ByteValue(const std::string& text, int n);

// A number the way the number-to-text conversion writes it: one leading
// blank for a non-negative number (" 9"), a minus sign otherwise.
std::string NumberText(int64_t value);

// True when the text begins with `prefix`.
bool StartsWith(const std::string& text, const std::string& prefix);

}  // namespace kantibo
