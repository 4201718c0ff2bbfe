/*
 * Colour arithmetic on OleColor values that hold red in the low byte, green in the next and blue
 * above. Channels are split, then scaled or blended in double, rounded with RoundHalfEven and
 * clamped to 0..255 before being joined. TranslateColor is the one step that turns a system colour
 * reference, a negative value, into a real colour.
 */
#include "ColorUtils.h"

#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace torvane {

namespace {

int Channel(double value)
{
    // Clamping keeps results in a byte: LightenColor on 250 gives 275, kept as 255.
    return std::clamp(RoundHalfEven(value), 0, 255);
}

// The light a channel of an sRGB colour gives, from 0 to 1.
double LinearChannel(int value)
{
    const double v = value / 255.0;
    // This is the sRGB curve: linear below 0.04045, a power curve above it.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(OleColor color)
{
    int r, g, b;
    SplitRGB(color, r, g, b);
    return 0.2126 * LinearChannel(r) + 0.7152 * LinearChannel(g) + 0.0722 * LinearChannel(b);
}

}  // namespace

void SplitRGB(OleColor color, int& red, int& green, int& blue)
{
    const auto bits = static_cast<uint32_t>(color);
    red = static_cast<int>(bits & 0xFF);
    green = static_cast<int>((bits >> 8) & 0xFF);
    blue = static_cast<int>((bits >> 16) & 0xFF);
}

OleColor JoinRGB(int red, int green, int blue)
{
    return Rgb(red, green, blue);
}

int ColorDistance(OleColor color1, OleColor color2)
{
    int r1, g1, b1, r2, g2, b2;
    SplitRGB(color1, r1, g1, b1);
    SplitRGB(color2, r2, g2, b2);
    // This is the mean of the three absolute channel differences: 0,0,0 against 30,0,0 gives 10.
    return RoundHalfEven((std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2)) / 3.0);
}

OleColor ScaleColor(OleColor color, float factor)
{
    int r, g, b;
    SplitRGB(color, r, g, b);
    // The float factor is widened as it is, so 0.8f carries its float error; 240 times 0.8f still
    // rounds to 192.
    const double f = factor;
    return JoinRGB(Channel(f * r), Channel(f * g), Channel(f * b));
}

OleColor DarkenColor(OleColor color)
{
    return ScaleColor(color, 0.8f);
}
OleColor LightenColor(OleColor color)
{
    return ScaleColor(color, 1.1f);
}

OleColor BlendColors(OleColor color1, OleColor color2, float factor)
{
    // Clamping keeps the two weights summing to 1.
    factor = std::clamp(factor, 0.0f, 1.0f);
    const float other = 1.0f - factor;
    int r1, g1, b1, r2, g2, b2;
    SplitRGB(color1, r1, g1, b1);
    SplitRGB(color2, r2, g2, b2);
    const double f = factor;
    const double g = other;
    return JoinRGB(Channel(f * r1 + g * r2), Channel(f * g1 + g * g2), Channel(f * b1 + g * b2));
}

OleColor GetMeanColor(OleColor color1, OleColor color2)
{
    return BlendColors(color1, color2, 0.5f);
}

OleColor TranslateColor(OleColor color, const SystemColors& system)
{
    // A negative value has its top bit set, and its low 31 bits give the system colour index:
    // 0x80000004 looks up index 4.
    if (color >= 0) {
        return color;
    }
    return system.Get(static_cast<int>(static_cast<uint32_t>(color) & 0x7FFFFFFFu));
}

QRgb ToQRgb(OleColor resolved)
{
    int r, g, b;
    SplitRGB(resolved, r, g, b);
    return qRgb(r, g, b);
}

OleColor FromQRgb(QRgb rgb)
{
    return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

double ContrastRatio(OleColor color1, OleColor color2)
{
    const double l1 = RelativeLuminance(color1);
    const double l2 = RelativeLuminance(color2);
    // The 0.05 keeps black from giving a zero divisor: black against white gives 1.05 / 0.05 = 21.
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

}  // namespace torvane
