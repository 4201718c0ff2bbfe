#pragma once

#include "Canvas.h"
#include "SystemColors.h"

#include <QPainter>
#include <QString>

namespace torvane {

// DrawText format flags the painters pass.
enum TextFormat : int {
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_SINGLELINE = 0x20,
    DT_RTLREADING = 0x20000,
    DT_HIDEPREFIX = 0x100000,
};

// Resolves mnemonic markers as a converted caption shows them: "&&" stays
// one "&", every other "&" goes.
QString ResolveMnemonics(const QString& text);

// Draws an item text with the painter's font and pen, background
// transparent. A caption of a CJK language whose code page is not the
// system's is shown with its markers resolved and nothing underlined; a
// Unicode caption and every other language keep their access-key
// underline.
void DrawItemText(QPainter& painter, const QString& text, const WinRect& rect, int flags, int language, bool unicode,
                  int ansiCodePage);

// Copies the source area onto the destination, stretched to the
// destination size, leaving the destination wherever the source holds the
// key colour. The key must be resolved.
bool TransparentBlt(QImage& destination, int x, int y, int width, int height, const QImage& source, int sx, int sy,
                    int sw, int sh, OleColor key);

// The disabled look of a bitmap: every pixel more than 5 from keep turns
// to a light grey of its brightness.
void ShadePixels(QImage& image, int x, int y, int width, int height, OleColor keep);

int GetAnsiByteCount(const QString& text);

}  // namespace torvane
