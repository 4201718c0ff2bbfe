/*
 * Converts between byte vectors and the hex-pair and plain-text spellings the tests write.
 */
#include "support/HexBytes.h"

#include <cstdio>

namespace kantibo::test {

Bytes Hex(const std::string& text) {
    Bytes bytes;
    // Steps three characters per byte, so "00 90 3C" gives three bytes without a trailing blank; a
    // lone last digit is dropped.
    for (size_t i = 0; i + 2 <= text.size(); i += 3) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string HexText(const Bytes& bytes) {
    std::string text;
    char buffer[4];
    for (uint8_t b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", b);
        text += buffer;
    }
    return text;
}

}  // namespace kantibo::test
