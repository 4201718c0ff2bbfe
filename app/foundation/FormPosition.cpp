/*
 * The code parses and writes a window's stored place as "left,top,width,height" in twips, and
 * centres a window that has no stored place.
 */
#include "foundation/FormPosition.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/SmallUtilities.h"

namespace kantibo {
namespace {

// Only spaces are trimmed. strtod must use up the whole rest of the text, and the rounded value
// must fit in 16 bits, so "40000" is rejected.
std::optional<int> ParseTwips(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(trimmed.begin());
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    if (trimmed.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(value)) return std::nullopt;
    int64_t rounded = RoundHalfEven(value);
    if (rounded < -32768 || rounded > 32767) return std::nullopt;
    return static_cast<int>(rounded);
}

std::string ShortestText(double value) {
    char buffer[64];
    // Casting to float makes to_chars print the shortest text that reads back to that float, so
    // 0.1 prints as "0.1".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<FormRect> ParseFormPosition(const std::string& value) {
    if (value.empty()) return std::nullopt;
    std::vector<std::string> parts;
    size_t start = 0;
    // Exactly three commas split the value; the fourth part takes the rest, so "1,2,3,4,5" leaves
    // "4,5" as the height, which does not parse.
    for (int i = 0; i < 3; ++i) {
        size_t comma = value.find(',', start);
        if (comma == std::string::npos) return std::nullopt;
        parts.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(value.substr(start));
    FormRect rect;
    int* fields[] = {&rect.left, &rect.top, &rect.width, &rect.height};
    for (size_t i = 0; i < 4; ++i) {
        auto number = ParseTwips(parts[i]);
        if (!number) return std::nullopt;
        *fields[i] = *number;
    }
    return rect;
}

std::string FormatFormPosition(double left, double top, double width, double height) {
    return ShortestText(left) + "," + ShortestText(top) + "," + ShortestText(width) + "," + ShortestText(height);
}

FormRect CentredFormRect(int screenWidth, int screenHeight, int width, int height) {
    // The offsets use integer division, so a 638-pixel-wide window on a 1920-pixel-wide screen
    // gets left = 641, and a window larger than the screen gets a negative offset.
    return FormRect{(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
}

}  // namespace kantibo
