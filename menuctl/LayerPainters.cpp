#include "LayerPainters.h"

#include "ColorUtils.h"
#include "Edges.h"
#include "HighlightFill.h"
#include "PicturePrimitives.h"
#include "Rounding.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace torvane {

namespace {

bool XpOrOffice(int style)
{
    return style == XP || style == Office2003;
}

// A submenu arrow is a small mark of a few pixels: it needs a contrast of
// at least 3:1 to what lies under it to be made out. The text colours do
// not always give that: a highlight that runs into the menu colour puts the
// highlighted text colour beside a background nearly as light at the
// item's far end, where the arrow sits.
constexpr double kLeastArrowContrast = 3.0;

// The least contrast of a colour to the pixels it would cover.
double WorstContrast(const Canvas& c, const std::vector<WinRect>& area, OleColor color)
{
    double worst = 21.0;
    for (const WinRect& r : area) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const OleColor under = c.Pixel(x, y);
                if (under != kColorNotSet) {
                    worst = std::min(worst, ContrastRatio(color, under));
                }
            }
        }
    }
    return worst;
}

// The item's own text colour when it stands out there; else the caption
// colour of the menu; else black or white, whichever stands out more.
OleColor ArrowColor(const Canvas& c, const std::vector<WinRect>& area, OleColor itemText, OleColor menuText)
{
    for (const OleColor color : {itemText, menuText}) {
        if (WorstContrast(c, area, color) >= kLeastArrowContrast) {
            return color;
        }
    }
    const OleColor black = Rgb(0, 0, 0);
    const OleColor white = Rgb(255, 255, 255);
    return WorstContrast(c, area, black) >= WorstContrast(c, area, white) ? black : white;
}

// The bitmap of a picture as the screen holds it: opaque, transparent parts
// in the picture's key colour.
QImage OpaqueBitmap(const QImage& image, int w, int h, OleColor key)
{
    QImage bitmap(w, h, QImage::Format_RGB32);
    bitmap.fill(ToQRgb(key));
    QPainter p(&bitmap);
    p.drawImage(0, 0, image);
    return bitmap;
}

// The disabled look of an icon: its shape embossed in the 3D colours.
void DrawDisabledIcon(QImage& target, const QImage& icon, int x, int y, int w, int h, const SystemColors& system)
{
    const QRgb light = ToQRgb(system.Get(COLOR_BTNHIGHLIGHT));
    const QRgb dark = ToQRgb(system.Get(COLOR_BTNSHADOW));
    for (int pass = 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? 1 : 0;
        const QRgb color = pass == 0 ? light : dark;
        for (int row = 0; row < std::min(h, icon.height()); ++row) {
            for (int col = 0; col < std::min(w, icon.width()); ++col) {
                if (qAlpha(icon.pixel(col, row)) < 128) {
                    continue;
                }
                const int tx = x + col + offset;
                const int ty = y + row + offset;
                if (tx >= 0 && ty >= 0 && tx < target.width() && ty < target.height()) {
                    target.setPixel(tx, ty, color);
                }
            }
        }
    }
}

void DrawPictureAt(Canvas& c, const PaintSettings& s, const PicturePtr& picture, const CMenuItem& item, int x, int y,
                   int w, int h)
{
    if (w <= 0 || h <= 0) {
        return;
    }
    if (picture->kind == PictureKind::Bitmap) {
        const OleColor key = TranslateColor(item.PictureBackColor(), s.system);
        QImage memory = OpaqueBitmap(picture->image, w, h, key);
        if (item.Disabled()) {
            ShadePixels(memory, 0, 0, w, h, key);
        }
        TransparentBlt(c.Image(), x, y, w, h, memory, 0, 0, w, h, key);
    } else if (picture->kind == PictureKind::Icon) {
        if (item.Disabled()) {
            DrawDisabledIcon(c.Image(), picture->image, x, y, w, h, s.system);
        } else {
            QPainter p(&c.Image());
            p.drawImage(QPoint(x, y), picture->image, QRect(0, 0, w, h));
        }
    }
}

}  // namespace

void EraseItemBackground(Canvas& c, const PaintSettings& s, int cx, int cy)
{
    c.Fill({0, 0, cx, cy}, s.colors.menuBackground);
}

void DrawPictureStrip(Canvas& c, const PaintSettings& s, int picW, int right, int bottom)
{
    int left = 0;
    if (s.rightToLeft) {
        left = right - (picW + 1) - (s.menuBorder == Flat ? 2 : 0);
    }
    const WinRect strip{left, 0, left + picW + 1, bottom};
    if (s.highlightStyle == Office2003) {
        if (s.rightToLeft) {
            DrawHighlight(c, strip, s.colors.bitmapBackground, HorizontalLeftToRight, s.colors.menuBackground);
        } else {
            DrawHighlight(c, strip, s.colors.menuBackground, HorizontalLeftToRight, s.colors.bitmapBackground);
        }
    } else {
        DrawHighlight(c, strip, s.colors.bitmapBackground, Plain, s.colors.bitmapBackground);
    }
}

void TileBackgroundPicture(Canvas& c, const QImage& tile, int x0, int y0, int w, int h)
{
    const int bw = tile.width();
    const int bh = tile.height();
    if (bw <= 0 || bh <= 0 || w <= 0 || h <= 0) {
        return;
    }
    QPainter p(&c.Image());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const int sx0 = x0 % bw;
    int sy = y0 % bh;
    int dy = 0;
    int rh = (bh - sy < h) ? bh - sy : h;
    while (dy < h) {
        rh = std::min({rh, bh - sy, h - dy});
        int sx = sx0;
        int dx = 0;
        int cw = (bw - sx0 < w) ? bw - sx0 : w;
        while (dx < w) {
            cw = std::min({cw, bw - sx, w - dx});
            p.drawImage(QPoint(dx, dy), tile, QRect(sx, sy, cw, rh));
            sx += cw;
            dx += cw;
            if (sx >= bw) {
                sx = 0;
            }
            cw = w;
        }
        dy += rh;
        sy += rh;
        if (sy >= bh) {
            sy = 0;
        }
        rh = h;
    }
}

void DrawItemHighlight(Canvas& c, const PaintSettings& s, int cx, int cyp, int picW, const PicturePtr& picture,
                       const CMenuItem& item, bool selected)
{
    if (!selected || item.IsSeparator()) {
        return;
    }
    const bool over = UseHighlightOverBitmap(s.highlightOverBitmap, s.highlightStyle);
    const bool distinct = picture != nullptr || s.colors.bitmapBackground != s.colors.menuBackground;
    WinRect rect{0, 0, s.menuBorder == FlatWithShadow ? cx - 2 : cx, cyp};
    if (!s.rightToLeft) {
        rect.left = (distinct && !over) ? picW + 2 : 0;
    } else if (distinct && !over && !XpOrOffice(s.highlightStyle)) {
        rect.right -= picW + 2;
    }
    if (s.highlightStyle == XP) {
        DrawHighlight(c, rect, s.colors.menuHighlight, XP, s.colors.menuHighlightBorder);
        DrawHighlightAppearance(c, rect, tnFlatWithBorder, s.colors.menuHighlightBorder, s.system);
    } else if (s.highlightStyle == Office2003) {
        DrawHighlight(c, rect, s.colors.menuHighlight, VerticalBottomToTop, s.colors.menuBackground);
        DrawHighlightAppearance(c, rect, tnFlatWithBorder, s.colors.menuHighlightBorder, s.system);
    } else {
        DrawHighlight(c, rect, s.colors.menuHighlight, s.highlightStyle, s.colors.menuBackground);
        DrawHighlightAppearance(c, rect, s.highlightAppearance, s.colors.menuHighlightBorder, s.system);
    }
}

void DrawSeparator(Canvas& c, const PaintSettings& s, int cx, int cyp, int picW)
{
    const int mid = RoundHalfEven(cyp / 2.0);
    if (!XpOrOffice(s.highlightStyle) && s.colors.bitmapBackground == s.colors.menuBackground) {
        const int left = s.menuBorder == Normal ? 2 : 0;
        DrawEdge(c, {left, mid, cx - 2, mid + 2}, BDR_SUNKENOUTER, s.system);
        return;
    }
    if (!s.HasBackgroundPicture()) {
        const int right = s.menuBorder == FlatWithShadow ? cx - 2 : (s.menuBorder == Flat ? cx + 2 : cx);
        DrawPictureStrip(c, s, picW, right, cyp);
    }
    const WinRect line =
        s.rightToLeft ? WinRect{0, mid, cx - picW - 6, mid + 1} : WinRect{picW + 6, mid, cx - 2, mid + 1};
    c.Fill(line, s.colors.disabledTextColor);
}

void DrawItemPicture(Canvas& c, const PaintSettings& s, int cx, int cyp, int picW, const PicturePtr& picture,
                     const CMenuItem& item, bool selected)
{
    if (!picture) {
        return;
    }
    const int w = std::min(PictureWidthPixels(picture), picW);
    const int h = std::min(PixelsFromHimetric(picture->himetricHeight), cyp);
    const bool flatShadow = s.menuBorder == FlatWithShadow;
    int x = RoundHalfEven((picW - w) / 2.0);
    if (s.rightToLeft) {
        x = RoundHalfEven((picW - w) / 2.0 + (cx - picW) - (flatShadow ? 2 : 0));
    }
    const int y = RoundHalfEven((cyp - h) / 2.0);
    DrawPictureAt(c, s, picture, item, x, y, w, h);

    const int rtlLeft = cx - picW - (flatShadow ? 2 : 0);
    if (UseHighlightOverBitmap(s.highlightOverBitmap, s.highlightStyle)) {
        if (item.Checked()) {
            const int l = s.rightToLeft ? rtlLeft : 1;
            c.Frame({l, 1, l + picW - 1, cyp - 1}, s.colors.menuHighlightBorder);
        }
    } else if (item.Checked() || selected) {
        const int l = s.rightToLeft ? rtlLeft : 0;
        DrawEdge(c, {l, 0, l + picW, cyp}, BDR_RAISEDINNER, s.system);
    }
}

void DrawSubmenuArrow(Canvas& c, const PaintSettings& s, int cx, int cyp, int checkW, int rightInset, bool selected,
                      bool disabled)
{
    constexpr int kHalfHeight = 3;
    const int end = std::max(rightInset, 0);
    const int left = cx - end - checkW + (checkW - kHalfHeight - 1) / 2;
    const int middle = cyp / 2;
    std::vector<WinRect> rows;
    for (int d = -kHalfHeight; d <= kHalfHeight; ++d) {
        const int width = kHalfHeight + 1 - std::abs(d);
        const int x = s.rightToLeft ? cx - left - width : left;
        rows.push_back({x, middle + d, x + width, middle + d + 1});
    }
    const OleColor color = disabled ? s.colors.disabledTextColor
                                    : ArrowColor(c, rows, selected ? s.colors.highlightedTextColor : s.colors.textColor,
                                                 s.colors.textColor);
    for (const WinRect& row : rows) {
        c.Fill(row, color);
    }
}

void DrawMenuBarItemBackground(Canvas& c, const PaintSettings& s, int cx, int cy, bool selected)
{
    const WinRect rect{0, 0, cx, cy};
    const MenuColors& k = s.colors;
    if (selected && s.highlightStyle == XP) {
        DrawHighlight(c, rect, s.inMenuLoop ? k.menuBarBackground : k.menuHighlight, XP, k.menuHighlightBorder);
    } else if (selected && s.highlightStyle == Office2003) {
        if (s.inMenuLoop) {
            DrawHighlight(c, rect, k.menuBarBackground, Plain, k.menuBarBackground);
        } else {
            DrawHighlight(c, rect, k.menuBackground, VerticalTopToBottom, k.menuHighlight);
        }
    } else if (selected && s.useCustomColors) {
        DrawHighlight(c, rect, k.menuBackground, Plain, k.menuBackground);
    } else {
        DrawHighlight(c, rect, k.menuBarBackground, Plain, k.menuBarBackground);
    }
}

void DrawMenuBarItemPicture(Canvas& c, const PaintSettings& s, int cx, int cy, const CMenuItem& item)
{
    (void)cx;
    const PicturePtr& picture = item.Picture();
    if (!picture) {
        return;
    }
    const int w = PictureWidthPixels(picture);
    const int h = PictureHeightPixels(picture);
    DrawPictureAt(c, s, picture, item, 2, RoundHalfEven((cy - h) / 2.0), w, h);
}

void DrawMenuBarItemFrame(Canvas& c, const PaintSettings& s, const WinRect& r)
{
    const OleColor pen = s.colors.menuHighlightBorder;
    c.Line(r.left, r.bottom, r.left, r.top, pen);
    c.Line(r.left, r.top, r.right, r.top, pen);
    c.Line(r.right, r.top, r.right, r.bottom, pen);
    if (!s.inMenuLoop) {
        c.Line(r.right, r.bottom, r.left, r.bottom, pen);
    }
}

void DrawOutline(Canvas& c, const PaintSettings& s, const WinRect& r, bool close)
{
    const OleColor pen = s.colors.menuHighlightBorder;
    c.Line(r.left, r.bottom - 1, r.left, r.top, pen);
    c.Line(r.left, r.top, r.right - 1, r.top, pen);
    c.Line(r.right - 1, r.top, r.right - 1, r.bottom - 1, pen);
    if (close) {
        c.Line(r.right - 1, r.bottom - 1, r.left, r.bottom - 1, pen);
    }
}

}  // namespace torvane
