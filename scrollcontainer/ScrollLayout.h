#pragma once

#include <cstdint>

namespace orvik {

// The scroll container's arithmetic, free of widgets. All lengths are twips.
struct ScrollRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// One scroll bar's range: shown or hidden, its maximum, page step and small
// step (Qt scroll bars, like the original ones, take 16-bit values).
struct ScrollAxis {
    bool shown = false;
    int32_t maximum = 0;
    int32_t pageStep = 0;
    int32_t smallStep = 0;
};

struct ScrollGeometry {
    double clientWidth = 0;
    double clientHeight = 0;
    double contentWidth = 0;   // measured when the control is shown
    double contentHeight = 0;
    double barWidth = 0;       // the vertical bar's width (bw)
    double barHeight = 0;      // the horizontal bar's height (bh)
};

struct ScrollLayout {
    ScrollAxis horizontal;
    ScrollAxis vertical;
    ScrollRect horizontalBar;
    ScrollRect verticalBar;
    ScrollRect corner;
    bool cornerShown = false;
};

inline constexpr int32_t kScrollLimit = 32767;

// Where the bars go and what ranges they take. A bar is needed when the
// content reaches beyond the client extent less the other bar's thickness,
// whether or not the other bar is shown; an equal extent needs none.
ScrollLayout ComputeScrollLayout(const ScrollGeometry& geometry);

// The range of one shown bar over `content` seen through `visible`. The
// maximum is clamped to the bars' 16-bit limit (content more than 32767
// twips beyond the view would otherwise overflow) and both steps are at
// least 1, the smallest step a scroll bar takes.
ScrollAxis ShownAxis(double content, double visible);

// The right-most (or bottom-most) extent of the children: the largest
// start + size + an 8-pixel margin; with no children, the client extent
// less one bar, which then needs no bar.
struct ChildExtent {
    double start = 0;
    double size = 0;
};
double ContentExtent(const ChildExtent* children, int count, double clientExtent, double barThickness,
                     double twipsPerPixel);

// The move of a child for a change of the bar value from `last` to
// `value`, in whole pixels: computed from both values rounded to pixels so
// that repeated scrolling never drifts.
int ScrollDeltaPixels(double last, double value, double twipsPerPixel);

}  // namespace orvik
