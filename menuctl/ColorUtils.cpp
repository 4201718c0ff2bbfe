#include "ColorUtils.h"

#include "Rounding.h"

#include <algorithm>
#include <cstdlib>

namespace torvane {

namespace {

int Channel(double value)
{
    return std::clamp(RoundHalfEven(value), 0, 255);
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
    return RoundHalfEven((std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2)) / 3.0);
}

OleColor ScaleColor(OleColor color, float factor)
{
    int r, g, b;
    SplitRGB(color, r, g, b);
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

}  // namespace torvane
