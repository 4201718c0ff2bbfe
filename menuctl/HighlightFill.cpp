#include "HighlightFill.h"

#include "ColorUtils.h"
#include "Edges.h"
#include "Rounding.h"

#include <cmath>
#include <cstdint>

namespace torvane {

namespace {

// A new band starts only when t has moved this far since the last one, so
// a gradient over 100 columns costs 35 fills, not 100.
constexpr float kBandStep = 0.025f;
constexpr float kNoBandYet = 1.5f;

bool NewBand(float last, float t)
{
    return std::fabs(last - t) > kBandStep;
}

void Horizontal(Canvas& c, const WinRect& r, OleColor c1, OleColor c2, bool fromLeft, int16_t w)
{
    float last = kNoBandYet;
    const int start = fromLeft ? r.left : r.right;
    const int end = fromLeft ? r.right : r.left;
    const int step = fromLeft ? 1 : -1;
    int previous = start;
    for (int x = start;; x += step) {
        const int d = std::abs(x - start);
        const float t = static_cast<float>(w - d) / static_cast<float>(w);
        if (NewBand(last, t) || x == end) {
            last = t;
            if (fromLeft) {
                c.Fill({previous, r.top, x, r.bottom}, GradientColor(c1, c2, t));
            } else {
                c.Fill({x, r.top, previous, r.bottom}, GradientColor(c1, c2, t));
            }
            previous = x;
        }
        if (x == end) {
            break;
        }
    }
}

void Vertical(Canvas& c, const WinRect& r, OleColor c1, OleColor c2, bool fromTop, int16_t h)
{
    float last = kNoBandYet;
    const int start = fromTop ? r.top : r.bottom - 1;
    const int end = fromTop ? r.bottom - 1 : r.top;
    const int step = fromTop ? 1 : -1;
    int previous = start;
    for (int y = start;; y += step) {
        const int d = std::abs(y - start);
        const float t = static_cast<float>(h - d) / static_cast<float>(h);
        if (NewBand(last, t)) {
            last = t;
            if (fromTop) {
                c.Fill({r.left, previous, r.right, y}, GradientColor(c1, c2, t));
            } else {
                c.Fill({r.left, y, r.right, previous}, GradientColor(c1, c2, t));
            }
            previous = y;
        }
        if (y == end) {
            break;
        }
    }
}

// The centre styles: bands spread from the centre line outwards on both
// sides; band(from, to) gives the rectangle of the lines from..to-1.
template <typename Band>
void FromCentre(Canvas& c, int size, int start, OleColor c1, OleColor c2, Band band)
{
    const int half = RoundHalfEven(size / 2.0);
    const int centre = start + half;
    int previous = 0;
    for (int i = 0; i < half; ++i) {
        const float t = static_cast<float>(half - i) / static_cast<float>(half);
        const OleColor color = GradientColor(c1, c2, t);
        c.Fill(band(centre + previous, centre + i), color);
        c.Fill(band(centre - i, centre - previous), color);
        previous = i;
    }
}

void DiagonalFill(Canvas& c, const WinRect& r, OleColor c1, OleColor c2, int16_t w, int16_t h)
{
    for (int y = r.top; y < r.bottom; ++y) {
        const float fy = static_cast<float>(r.bottom - y) / static_cast<float>(h);
        for (int x = r.left; x < r.right; ++x) {
            const float fx = static_cast<float>(r.right - x) / static_cast<float>(w);
            c.SetPixel(x, y, GradientColor(c1, c2, fx * fy));
        }
    }
}

void RadialFill(Canvas& c, const WinRect& r, OleColor c1, OleColor c2, int16_t w, int16_t h)
{
    const int hw = RoundHalfEven(w / 2.0);
    const int hh = RoundHalfEven(h / 2.0);
    const int cx = r.left + hw;
    const int cy = r.top + hh;
    for (int i = 0; i < hw; ++i) {
        const float fx = static_cast<float>(hw - i) / static_cast<float>(hw);
        for (int j = 0; j < hh; ++j) {
            const float t = fx * (static_cast<float>(hh - j) / static_cast<float>(hh));
            const OleColor color = GradientColor(c1, c2, t);
            c.SetPixel(cx + i, cy + j, color);
            c.SetPixel(cx - i, cy + j, color);
            c.SetPixel(cx + i, cy - j, color);
            c.SetPixel(cx - i, cy - j, color);
        }
    }
}

}  // namespace

OleColor GradientColor(OleColor c1, OleColor c2, float t)
{
    int r1, g1, b1, r2, g2, b2;
    SplitRGB(c1, r1, g1, b1);
    SplitRGB(c2, r2, g2, b2);
    const double f = t;
    auto mix = [f](int a, int b) { return std::clamp(RoundHalfEven(f * a + (1.0 - f) * b), 0, 255); };
    return JoinRGB(mix(r1, r2), mix(g1, g2), mix(b1, b2));
}

void DrawHighlight(Canvas& canvas, const WinRect& rect, OleColor c1, int style, OleColor c2)
{
    const auto w = static_cast<int16_t>(rect.right - rect.left);
    const auto h = static_cast<int16_t>(rect.bottom - rect.top);
    // Every gradient divides by the size; an empty rectangle has nothing to
    // paint in any style.
    if (w <= 0 || h <= 0) {
        return;
    }
    switch (style) {
        case HorizontalLeftToRight: Horizontal(canvas, rect, c1, c2, true, w); break;
        case HorizontalRightToLeft: Horizontal(canvas, rect, c1, c2, false, w); break;
        case HorizontalCenter:
            FromCentre(canvas, w, rect.left, c1, c2, [&rect](int from, int to) {
                return WinRect{from, rect.top, to, rect.bottom};
            });
            break;
        case VerticalTopToBottom: Vertical(canvas, rect, c1, c2, true, h); break;
        case VerticalBottomToTop: Vertical(canvas, rect, c1, c2, false, h); break;
        case VerticalCenter:
            FromCentre(canvas, h, rect.top, c1, c2, [&rect](int from, int to) {
                return WinRect{rect.left, from, rect.right, to};
            });
            break;
        case Diagonal: DiagonalFill(canvas, rect, c1, c2, w, h); break;
        case Radial: RadialFill(canvas, rect, c1, c2, w, h); break;
        case XP:
            canvas.Fill(rect, c1);
            canvas.Frame(rect, c2);
            break;
        default: canvas.Fill(rect, c1); break;
    }
}

void DrawHighlightAppearance(Canvas& canvas, const WinRect& rect, int appearance, OleColor borderColor,
                             const SystemColors& system)
{
    switch (appearance) {
        case tn3DRaised: DrawEdge(canvas, rect, BDR_RAISEDINNER, system); break;
        case tn3DSunken: DrawEdge(canvas, rect, BDR_SUNKENOUTER, system); break;
        case tnEdgeEtched: DrawEdge(canvas, rect, BDR_SUNKENOUTER | BDR_RAISEDINNER, system); break;
        case tnFlatWithBorder: canvas.Frame(rect, TranslateColor(borderColor, system)); break;
        default: break;
    }
}

bool UseHighlightOverBitmap(int highlightOverBitmap, int highlightStyle)
{
    if (highlightOverBitmap == tnAlways) {
        return true;
    }
    if (highlightOverBitmap == tnCompatible) {
        return highlightStyle == XP || highlightStyle == Office2003;
    }
    return false;
}

}  // namespace torvane
