#pragma once

#include "Canvas.h"
#include "SystemColors.h"

namespace torvane {

// The system's edge kinds, drawn on all four sides.
enum EdgeFlags : int {
    BDR_RAISEDOUTER = 0x1,
    BDR_SUNKENOUTER = 0x2,
    BDR_RAISEDINNER = 0x4,
    BDR_SUNKENINNER = 0x8,
};

void DrawEdge(Canvas& canvas, const WinRect& rect, int edge, const SystemColors& system);

}  // namespace torvane
