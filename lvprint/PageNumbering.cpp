#include "OrvikLVprinterL.h"
#include "PrintLayout.h"
#include "PrintState.h"
#include "TextGauge.h"
#include "frmPrinting.h"

namespace orvik {

// "Page n" in the body style on the table's surface; the surface's position
// and font are as they were afterwards.
void OrvikLVprinterL::PrintPageNumber(int64_t page, int32_t align) {
    if (!state_.pageNumbering) return;
    const bool preview = state_.previewMode;
    DrawingSurface& s = preview ? PreviewSurface() : PrinterSurface();
    const double x0 = s.currentX, y0 = s.currentY;
    const SurfaceFont font0 = s.textFont;

    s.textFont.size = preview ? fontSize_ : fontSize_ * state_.zoomFactor;
    s.textFont.bold = fontBold_;
    s.textFont.italic = fontItalic_;
    const QString text = "Page " + QString::number(page);
    const QSizeF sheet = LayoutSheet();
    double x = PageNumberLeft(align, sheet.width(), state_.marginLeft, state_.marginRight, s.TextWidth(text),
                              s.TextWidth("Page XXXX"), s.currentX);
    // The height the table left room for: the same on every surface and zoom.
    const double sampleHeight = bodyGauge_ ? bodyGauge_->Height() : s.TextHeight(kPageNumberSample);
    double y = PageNumberTop(state_.pageNumberVertPos, sheet.height(), state_.marginBottom, sampleHeight);
    if (!preview) {
        x -= state_.marginLeft;
        y -= state_.marginTop;
    }
    s.currentX = x;
    s.currentY = y;
    s.Print(text);

    s.currentX = x0;
    s.currentY = y0;
    s.textFont = font0;
}

}  // namespace orvik
