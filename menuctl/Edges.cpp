/*
 * Draws the system's 3D edges as up to two one-pixel rings, an outer one on the rectangle and an
 * inner one a pixel further in. Each ring puts one colour on top and left and another on bottom
 * and right, and the edge flags choose which pair.
 */
#include "Edges.h"

namespace torvane {

namespace {

// One ring: light on the top and left, dark on the bottom and right.
void Ring(Canvas& c, const WinRect& r, OleColor topLeft, OleColor bottomRight)
{
    if (r.Width() <= 0 || r.Height() <= 0) {
        return;
    }
    // Top and left go first, so the top-right and bottom-left corner pixels end up in the
    // bottom-right colour.
    c.Fill({r.left, r.top, r.right, r.top + 1}, topLeft);
    c.Fill({r.left, r.top, r.left + 1, r.bottom}, topLeft);
    c.Fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    c.Fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

}  // namespace

void DrawEdge(Canvas& canvas, const WinRect& rect, int edge, const SystemColors& system)
{
    WinRect r = rect;
    const OleColor highlight = system.Get(COLOR_BTNHIGHLIGHT);
    const OleColor shadow = system.Get(COLOR_BTNSHADOW);
    const OleColor light = system.Get(COLOR_3DLIGHT);
    const OleColor dark = system.Get(COLOR_3DDKSHADOW);
    // Raised wins when both outer flags are set; the inner flags follow the same rule.
    if (edge & BDR_RAISEDOUTER) {
        Ring(canvas, r, light, dark);
    } else if (edge & BDR_SUNKENOUTER) {
        Ring(canvas, r, shadow, highlight);
    }
    // The inner ring moves inward only after an outer ring; without one it lies on the rectangle's
    // own border.
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (edge & BDR_RAISEDINNER) {
        Ring(canvas, r, highlight, shadow);
    } else if (edge & BDR_SUNKENINNER) {
        Ring(canvas, r, dark, light);
    }
}

}  // namespace torvane
