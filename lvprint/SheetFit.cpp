// The table fitted to its sheet: the columns to the printable width, the
// lines of a page to the printable height, and, when printing, the chosen
// pages laid out again on the paper in the printer, which need not be the
// letter sheet the preview shows.

#include <algorithm>

#include "OrvikLVprinterL.h"
#include "PrintLayout.h"
#include "PrintState.h"
#include "TextGauge.h"

namespace orvik {

void OrvikLVprinterL::PlaceLines(double sheetHeight) {
    if (centerObjectVertical_)
        topMargin_ = static_cast<float>(sheetHeight / 2 - (linesPerPage_ * lineHeight_) / 2);
    lineTops_.assign(static_cast<size_t>(linesPerPage_), 0.0f);
    for (size_t i = 0; i < lineTops_.size(); ++i)
        lineTops_[i] = i == 0 ? topMargin_ : lineTops_[i - 1] + lineHeight_;
}

std::vector<SheetOfPaper> OrvikLVprinterL::PaginateForPaper(int64_t fromPage, int64_t toPage) {
    const double height = LayoutSheet().height();
    const int64_t rows = lineCount_ - (lvHeaders_ ? pageCount_ : 0);
    // Numbered sheets keep to one page each: a sheet's number is the page
    // the dialog named, whatever paper the page had to run onto.
    const SheetLayout sheets = PaginateSheets({linesPerPage_, pageCount_, lineCount_}, rows, lvHeaders_, fromPage,
                                              toPage, LinesOnSheet(height), NumbersPages());
    const auto columns = static_cast<size_t>(columnCount_);
    std::vector<QString> texts;
    texts.reserve(sheets.lines.size() * columns);
    for (int64_t line : sheets.lines) {
        const auto first = lineTexts_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(line - 1) * columns);
        texts.insert(texts.end(), first, first + static_cast<std::ptrdiff_t>(columns));
    }
    lineTexts_ = std::move(texts);
    lineCount_ = static_cast<int64_t>(sheets.lines.size());
    linesPerPage_ = sheets.linesPerSheet;
    PlaceLines(height);
    return sheets.sheets;
}

QSizeF OrvikLVprinterL::LayoutSheet() {
    if (!state_.previewMode && state_.replaying == kReplaying) return state_.Printer().PaperInches();
    const DrawingSurface& page = PreviewSurface();
    return {page.ScaleWidth(), page.ScaleHeight()};
}

int64_t OrvikLVprinterL::LinesOnSheet(double height) {
    double top = topMargin_;
    double bottom = height - state_.marginBottom;
    // A table centred on the sheet keeps clear of the wider strip on both sides.
    if (centerObjectVertical_) {
        top = std::max(state_.marginTop, state_.marginBottom);
        bottom = height - top;
    }
    // A page number below the table's top takes its room from the lines.
    if (NumbersPages()) {
        const double number = PageNumberTop(state_.pageNumberVertPos, height, state_.marginBottom, bodyGauge_->Height());
        if (number > top && number < bottom) {
            bottom = number;
            if (centerObjectVertical_) top = height - bottom;
        }
    }
    return LinesThatFit(top, bottom, lineHeight_);
}

bool OrvikLVprinterL::NumbersPages() const { return pageNumbering_ && state_.pageNumbering; }

SurfaceFont OrvikLVprinterL::BodyFont() {
    const DrawingSurface& sheet = PreviewSurface();
    const float zoom = state_.zoomFactor == 0 ? 1.0f : state_.zoomFactor;
    return {!labelFont_.isEmpty() ? labelFont_ : !fontName_.isEmpty() ? fontName_ : sheet.textFont.name,
            fontSize_ != 0 ? fontSize_ : sheet.textFont.size / zoom, fontBold_, fontItalic_};
}

void OrvikLVprinterL::MeasureBodyText() {
    const SurfaceFont body = BodyFont();
    bodyGauge_ = std::make_unique<TextGauge>(body);
    SurfaceFont header = body;
    header.bold = headerFontBold_;
    header.italic = headerFontItalic_;
    headerGauge_ = std::make_unique<TextGauge>(header);
}

void OrvikLVprinterL::FitColumnWidths() {
    const auto columns = static_cast<size_t>(columnCount_);
    std::vector<double> textWidths(columns, 0.0);
    for (int64_t line = 1; line <= lineCount_; ++line) {
        const TextGauge& gauge = IsHeaderLine(line, linesPerPage_, lvHeaders_) ? *headerGauge_ : *bodyGauge_;
        const QString* cells = &lineTexts_[static_cast<size_t>(line - 1) * columns];
        for (size_t c = 0; c < columns; ++c)
            if (!cells[c].isEmpty()) textWidths[c] = std::max(textWidths[c], gauge.Width(cells[c]));
    }

    // The printable width: centred, clear of the wider strip on both sides;
    // placed, from the table's left edge to the right strip.
    const double width = LayoutSheet().width();
    const double available =
        centerObjectHorizontal_
            ? width - 2 * std::max(state_.marginLeft, state_.marginRight)
            : width - state_.marginRight - std::max<double>({objectLeft_, state_.tableLeft, state_.marginLeft});
    const double padding = 2 * std::max(cellLeft_, 0.02f);
    const std::vector<double> fitted =
        FitColumns({columnWidths_.begin(), columnWidths_.end()}, textWidths, padding, available);
    for (size_t c = 0; c < columns; ++c) columnWidths_[c] = static_cast<float>(fitted[c]);
}

}  // namespace orvik
