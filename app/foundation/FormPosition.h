#pragma once

#include <optional>
#include <string>

namespace kantibo {

inline constexpr const char* kFormPositionSection = "FormPosition";
inline constexpr int kTwipsPerPixel = 15;  // 1440 twips an inch at 96 pixels an inch
inline constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }

// A window's place in twips.
struct FormRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FormRect&) const = default;
};

// "left,top,width,height" -> the place; nothing when the value is empty, has
// fewer than three commas, or holds a part that is no number or lies outside
// the 16-bit signed range (the window then stays where it is).
std::optional<FormRect> ParseFormPosition(const std::string& value);

// The stored text: each number as its shortest decimal text, joined by ",".
std::string FormatFormPosition(double left, double top, double width, double height);

// Where a window with no stored place goes: centred on the screen.
FormRect CentredFormRect(int screenWidth, int screenHeight, int width, int height);

}  // namespace kantibo
