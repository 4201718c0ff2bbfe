#pragma once

#include "Canvas.h"
#include "Enumerations.h"
#include "SystemColors.h"

namespace torvane {

// The colour a fill gives at blend factor t: t of the first colour, the
// rest of the second.
OleColor GradientColor(OleColor c1, OleColor c2, float t);

// The styled fill of every coloured area of an item, by tnHighlight value.
// A rectangle without width or height paints nothing.
void DrawHighlight(Canvas& canvas, const WinRect& rect, OleColor c1, int style, OleColor c2);

// The edge around a highlight; borderColor is the resolved
// MenuHighlightBorder.
void DrawHighlightAppearance(Canvas& canvas, const WinRect& rect, int appearance, OleColor borderColor,
                             const SystemColors& system);

// Whether a highlight may cover the picture column.
bool UseHighlightOverBitmap(int highlightOverBitmap, int highlightStyle);

}  // namespace torvane
