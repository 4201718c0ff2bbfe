/*
 * Draws on a QImage held by reference, clipping every write to the image bounds. Fill is the only
 * call that raises the fill count; Frame is built from four Fill strips, while Line goes pixel by
 * pixel through SetPixel. Colours reach the image through ToQRgb, so callers pass resolved
 * colours.
 */
#include "Canvas.h"

#include "ColorUtils.h"

#include <algorithm>

namespace torvane {

void Canvas::Fill(const WinRect& rect, OleColor color)
{
    // The count rises even when clipping leaves nothing to paint, so FillCount reports calls, not
    // painted areas.
    ++fills_;
    const QRgb rgb = ToQRgb(color);
    const int x0 = std::max(rect.left, 0);
    const int x1 = std::min(rect.right, image_.width());
    const int y0 = std::max(rect.top, 0);
    const int y1 = std::min(rect.bottom, image_.height());
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        // std::max(x0, x1) keeps the range from running backwards: left 50 and right 10 on a
        // 100-wide image give x0 50 and x1 10, so nothing is filled.
        std::fill(line + x0, line + std::max(x0, x1), rgb);
    }
}

void Canvas::SetPixel(int x, int y, OleColor color)
{
    if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) {
        image_.setPixel(x, y, ToQRgb(color));
    }
}

OleColor Canvas::Pixel(int x, int y) const
{
    if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) {
        return FromQRgb(image_.pixel(x, y));
    }
    // Coordinates outside the image answer kColorNotSet rather than a pixel colour.
    return kColorNotSet;
}

void Canvas::Line(int x1, int y1, int x2, int y2, OleColor color)
{
    if (y1 == y2) {
        const int step = x2 >= x1 ? 1 : -1;
        // The loop stops before x2, so the end point stays undrawn and equal end points draw
        // nothing; a line sharing neither coordinate falls through both branches and draws
        // nothing.
        for (int x = x1; x != x2; x += step) {
            SetPixel(x, y1, color);
        }
    } else if (x1 == x2) {
        const int step = y2 >= y1 ? 1 : -1;
        for (int y = y1; y != y2; y += step) {
            SetPixel(x1, y, color);
        }
    }
}

void Canvas::Frame(const WinRect& r, OleColor color)
{
    // An empty or inverted rectangle draws nothing; a one-pixel-wide rectangle comes out solid
    // because the strips overlap.
    if (r.Width() <= 0 || r.Height() <= 0) {
        return;
    }
    Fill({r.left, r.top, r.right, r.top + 1}, color);
    Fill({r.left, r.bottom - 1, r.right, r.bottom}, color);
    Fill({r.left, r.top, r.left + 1, r.bottom}, color);
    Fill({r.right - 1, r.top, r.right, r.bottom}, color);
}

}  // namespace torvane
