/*
 * Draws item text, copies bitmaps with a colour key, and shades them for the disabled look.
 * DrawText-style flags are mapped onto Qt alignment and text flags. TransparentBlt and ShadePixels
 * work pixel by pixel on QImages and skip pixels outside the image.
 */
#include "PicturePrimitives.h"

#include "CodePages.h"
#include "ColorUtils.h"
#include "Languages.h"
#include "Rounding.h"

#include <algorithm>

namespace torvane {

namespace {

int QtFlags(int flags, bool mnemonics)
{
    // Alignment is meant on the page, not flipped by the reading order.
    int qt = Qt::AlignAbsolute;
    // DT_CENTER wins over DT_RIGHT, and neither flag means left. Without DT_VCENTER the text sits
    // at the top.
    if (flags & DT_CENTER) {
        qt |= Qt::AlignHCenter;
    } else if (flags & DT_RIGHT) {
        qt |= Qt::AlignRight;
    } else {
        qt |= Qt::AlignLeft;
    }
    qt |= (flags & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
    if (flags & DT_SINGLELINE) {
        qt |= Qt::TextSingleLine;
    }
    // Without either mnemonic flag, Qt draws "&" literally, which is why converted captions are
    // resolved before drawing.
    if (mnemonics) {
        qt |= (flags & DT_HIDEPREFIX) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
    }
    return qt;
}

}  // namespace

// For example, "Save && &Exit" becomes "Save & Exit", and a trailing lone "&" is dropped.
QString ResolveMnemonics(const QString& text)
{
    if (!text.contains(QLatin1Char('&'))) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                out.append(QLatin1Char('&'));
                ++i;
            }
            continue;
        }
        out.append(text[i]);
    }
    return out;
}

void DrawItemText(QPainter& painter, const QString& text, const WinRect& rect, int flags, int language, bool unicode,
                  int ansiCodePage)
{
    painter.save();
    painter.setLayoutDirection((flags & DT_RTLREADING) ? Qt::RightToLeft : Qt::LeftToRight);
    QString shown = text;
    bool mnemonics = true;
    // For a converted caption, the markers are resolved here and no mnemonic flag is passed, so
    // nothing is underlined.
    if (!unicode && DrawsConvertedCaption(language, ansiCodePage)) {
        shown = ResolveMnemonics(text);
        mnemonics = false;
    }
    painter.drawText(rect.ToQRect(), QtFlags(flags, mnemonics), shown);
    painter.restore();
}

bool TransparentBlt(QImage& destination, int x, int y, int width, int height, const QImage& source, int sx, int sy,
                    int sw, int sh, OleColor key)
{
    // A non-positive size on either side draws nothing and returns false.
    if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) {
        return false;
    }
    const QImage area = source.copy(sx, sy, sw, sh);
    // The source is scaled only when the sizes differ, and scaled() here ignores the aspect ratio.
    const QImage image = (sw == width && sh == height) ? area : area.scaled(width, height);
    // Alpha is masked out for the key comparison, and every copied pixel is made fully opaque.
    const QRgb keyRgb = ToQRgb(key) & 0x00FFFFFF;
    for (int row = 0; row < height; ++row) {
        const int dy = y + row;
        // Rows and columns outside the destination are skipped, so negative x or y are clipped.
        if (dy < 0 || dy >= destination.height()) {
            continue;
        }
        for (int col = 0; col < width; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= destination.width()) {
                continue;
            }
            const QRgb pixel = image.pixel(col, row);
            if ((pixel & 0x00FFFFFF) != keyRgb) {
                destination.setPixel(dx, dy, pixel | 0xFF000000u);
            }
        }
    }
    return true;
}

void ShadePixels(QImage& image, int x, int y, int width, int height, OleColor keep)
{
    // The shade of the last source colour is cached. kColorNotSet as the start value forces the
    // first pixel to compute its shade.
    OleColor lastSource = kColorNotSet;
    OleColor lastShade = 0;
    for (int py = std::max(y, 0); py < std::min(y + height, image.height()); ++py) {
        for (int px = std::max(x, 0); px < std::min(x + width, image.width()); ++px) {
            const QRgb raw = image.pixel(px, py);
            const OleColor color = FromQRgb(raw);
            // Pixels within distance 5 of keep are left untouched.
            if (ColorDistance(color, keep) <= 5) {
                continue;
            }
            if (color != lastSource) {
                int r, g, b;
                SplitRGB(color, r, g, b);
                // Brightness plus 92, capped at 255, then lightened. Pure red gives 76.5 + 92 =
                // 168.5, which rounds half-even to 168. Black gives 92, and white caps at 255.
                const int grey = std::min(RoundHalfEven(0.3 * r + 0.59 * g + 0.11 * b + 92), 255);
                lastSource = color;
                lastShade = LightenColor(JoinRGB(grey, grey, grey));
            }
            // The pixel's own alpha is kept.
            image.setPixel(px, py, (raw & 0xFF000000u) | (ToQRgb(lastShade) & 0x00FFFFFF));
        }
    }
}

int GetAnsiByteCount(const QString& text)
{
    // The count is in bytes of the system ANSI code page, not characters.
    return static_cast<int>(EncodeToCodePage(text, kSystemAnsiCodePage).size());
}

}  // namespace torvane
