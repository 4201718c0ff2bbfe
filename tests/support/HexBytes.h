#pragma once

// Bytes spelled out as the tests write them: hex pairs and plain text.

#include <string>

#include "support/MidiImageBuilder.h"

namespace kantibo::test {

// "00 90 3C 40" as bytes: pairs of hex digits, one separator after each.
Bytes Hex(const std::string& text);

// The characters of `text`, one byte each.
Bytes Text(const std::string& text);

// The bytes as "00 90 3C 40 " (each pair followed by a blank), for messages.
std::string HexText(const Bytes& bytes);

}  // namespace kantibo::test
