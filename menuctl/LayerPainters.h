#pragma once

#include "CMenuItem.h"
#include "Canvas.h"
#include "PaintSettings.h"

namespace torvane {

// The painters of the single layers of an item, in item coordinates.
void EraseItemBackground(Canvas& c, const PaintSettings& s, int cx, int cy);
void DrawPictureStrip(Canvas& c, const PaintSettings& s, int picW, int right, int bottom);
// The piece of the background picture behind an item at (x0, y0) of its
// popup, so that neighbouring items join without a seam.
void TileBackgroundPicture(Canvas& c, const QImage& tile, int x0, int y0, int w, int h);
void DrawItemHighlight(Canvas& c, const PaintSettings& s, int cx, int cyp, int picW, const PicturePtr& picture,
                       const CMenuItem& item, bool selected);
void DrawSeparator(Canvas& c, const PaintSettings& s, int cx, int cyp, int picW);
void DrawItemPicture(Canvas& c, const PaintSettings& s, int cx, int cyp, int picW, const PicturePtr& picture,
                     const CMenuItem& item, bool selected);
// The arrow of a popup item that opens a submenu, at the far end of the
// item (the near end, pointing back, from right to left): in the item's text
// colour, or in another that stands out from the pixels under it.
void DrawSubmenuArrow(Canvas& c, const PaintSettings& s, int cx, int cyp, int checkW, int rightInset, bool selected,
                      bool disabled);
void DrawMenuBarItemBackground(Canvas& c, const PaintSettings& s, int cx, int cy, bool selected);
void DrawMenuBarItemPicture(Canvas& c, const PaintSettings& s, int cx, int cy, const CMenuItem& item);
// The frame of a hot menu-bar item, right and bottom edges included; open at
// the bottom while its menu is dropped down, so that it joins the popup.
void DrawMenuBarItemFrame(Canvas& c, const PaintSettings& s, const WinRect& rect);
// A one-pixel outline in the highlight border colour, open at the bottom
// unless closed.
void DrawOutline(Canvas& c, const PaintSettings& s, const WinRect& rect, bool close);

}  // namespace torvane
