#include "ScrollLayout.h"

#include <algorithm>

#include "HalfEvenRounding.h"

namespace orvik {

ScrollAxis ShownAxis(double content, double visible) {
    ScrollAxis axis;
    axis.shown = true;
    const int64_t maximum = RoundHalfEven(content - visible);
    axis.maximum = static_cast<int32_t>(std::clamp<int64_t>(maximum, 0, kScrollLimit));
    const int64_t visibleRounded = std::clamp<int64_t>(RoundHalfEven(visible), 0, kScrollLimit);
    const int32_t page = visibleRounded < axis.maximum ? static_cast<int32_t>(visibleRounded) : axis.maximum;
    axis.pageStep = std::max(page, 1);
    axis.smallStep = std::max(static_cast<int32_t>(RoundHalfEven(axis.pageStep / 10.0)), 1);
    return axis;
}

ScrollLayout ComputeScrollLayout(const ScrollGeometry& g) {
    ScrollLayout layout;
    const double visibleWidth = g.clientWidth - g.barWidth;
    const double visibleHeight = g.clientHeight - g.barHeight;
    const bool horizontalNeeded = visibleWidth < g.contentWidth;
    const bool verticalNeeded = visibleHeight < g.contentHeight;

    layout.verticalBar = {g.clientWidth - g.barWidth, 0, g.barWidth,
                          g.clientHeight - (horizontalNeeded ? g.barHeight : 0)};
    layout.horizontalBar = {0, g.clientHeight - g.barHeight, g.clientWidth - (verticalNeeded ? g.barWidth : 0),
                            g.barHeight};
    layout.corner = {g.clientWidth - g.barWidth, g.clientHeight - g.barHeight, g.barWidth, g.barHeight};
    layout.cornerShown = horizontalNeeded && verticalNeeded;

    if (horizontalNeeded) layout.horizontal = ShownAxis(g.contentWidth, visibleWidth);
    if (verticalNeeded) layout.vertical = ShownAxis(g.contentHeight, visibleHeight);
    return layout;
}

double ContentExtent(const ChildExtent* children, int count, double clientExtent, double barThickness,
                     double twipsPerPixel) {
    if (count == 0) return clientExtent - barThickness;
    float extent = 0;
    for (int i = 0; i < count; ++i) {
        const float end = static_cast<float>(children[i].start + children[i].size + 8 * twipsPerPixel);
        if (extent < end) extent = end;
    }
    return extent;
}

int ScrollDeltaPixels(double last, double value, double twipsPerPixel) {
    return static_cast<int>(RoundHalfEven(last / twipsPerPixel) - RoundHalfEven(value / twipsPerPixel));
}

}  // namespace orvik
