// The table engine: a list laid out as a paginated table with a title, a
// header line on every page, grid lines and page numbers. Outside a replay
// it checks the list and records it; inside one it reads the list again and
// draws the page the preview shows, or the chosen range on the printer.

#include <QScrollBar>
#include <algorithm>
#include <numeric>

#include "OrvikLVprinterL.h"
#include "PrintError.h"
#include "PrintLayout.h"
#include "PrintState.h"
#include "PrinterSetup.h"
#include "TextGauge.h"
#include "frmPrinting.h"

namespace orvik {

void OrvikLVprinterL::PrintLVcontent(const std::shared_ptr<ListSource>& list) {
    state_.contentKind = kListTable;
    if (!ReadListView(list)) return;
    if (state_.zoomFactor == 0) state_.zoomFactor = 1.0f;
    if (state_.replaying != kReplaying) {
        Record("PrintLVcontent", kCallOperation, {}, list);
        return;
    }

    if (orientation_ != 0) {
        state_.Printer().SetOrientation(orientation_);
        InitPageMetrics(state_);
    }
    frmPrinting& window = state_.Window();
    // The selector takes the page count first: a job shorter than the one
    // shown before brings it back to its own last page.
    window.SetPageCount(pageCount_);
    state_.currentPage = window.HSC1()->value();

    if (state_.previewMode) {
        int64_t line = (state_.currentPage - 1) * linesPerPage_ + 1;
        fontSize_ *= state_.zoomFactor;
        if (!title_.isEmpty()) PrintTextCenterHoriz(title_, titleTop_);
        const int64_t drawn = DrawPageLines(line, linesPerPage_);
        if (pageNumbering_) PrintPageNumber(window.HSC1()->value(), state_.alignPageNumbering);
        if (grid_ != kGridNone) DrawGrid(drawn);
        return;
    }

    // The range counts the preview's pages; a range beyond the table prints
    // up to its last page.
    const std::vector<SheetOfPaper> sheets = PaginateForPaper(std::max(state_.printFromPage, 1), state_.printToPage);
    PrinterDevice& printer = state_.Printer();
    int64_t line = 1;
    for (size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        if (sheet != 0) printer.NewPage();
        if (!title_.isEmpty()) PrintTextCenterHoriz(title_, titleTop_);
        const int64_t drawn = DrawPageLines(line, sheets[sheet].lines);
        if (grid_ != kGridNone) DrawGrid(drawn);
        if (pageNumbering_) PrintPageNumber(sheets[sheet].page, state_.alignPageNumbering);
    }
}

void OrvikLVprinterL::changeColumnWidths(const std::shared_ptr<ListSource>& list, int16_t index, float columnSize) {
    if (!ReadListView(list)) return;
    // A column the list does not have is refused before it is recorded:
    // recorded, it would fail every later preview and print of the job.
    if (index < 1 || index > columnCount_) throw PrintError(kPrintSubscript);
    Record("changeColumnWidths", kCallOperation, {index, columnSize}, list);
    columnWidths_[static_cast<size_t>(index - 1)] = columnSize;
}

bool OrvikLVprinterL::ReadListView(const std::shared_ptr<ListSource>& list) {
    if (state_.reportViewRefused) return false;
    if (!list || list->TypeName() != "ListView") {
        state_.notify("The object must be a ListView.");
        return false;
    }
    if (list->View() != kReportView) {
        state_.notify("Listview must be in report mode to be printed.");
        state_.reportViewRefused = true;
        return false;
    }
    const int64_t rows = list->RowCount();
    if (rows <= 0) return false;
    columnCount_ = list->ColumnCount();
    // A table without columns, or pages of fewer than no lines, cannot be
    // laid out: the caller gets the numbered error and its next job prints.
    if (columnCount_ <= 0 || maxLinesLV_ < 0) throw PrintError(kPrintSubscript);
    const auto columns = static_cast<size_t>(columnCount_);

    if (columnWidths_.empty()) columnWidths_.assign(columns, 0.0f);
    columnWidths_.resize(columns, 0.0f);
    columnLefts_.assign(columns, 0.0f);
    headerOffsets_.assign(columns, 0.0f);

    if (fontSize_ == 0)
        SetlineHeight(static_cast<float>(list->FontSizePoints() / 72.0));
    else if (lineHeight_ == 0)
        SetlineHeight(fontSize_ / 72.0f + cellTop_);
    if (!centerObjectVertical_ && objectTop_ > topMargin_) topMargin_ = objectTop_;

    MeasureBodyText();
    // The job's pages are the preview's, whatever paper prints them: the
    // page selector and the print dialog's range count them.
    const Pagination pagination =
        Paginate(rows, maxLinesLV_, lvHeaders_, LinesOnSheet(PreviewSurface().ScaleHeight()));
    pageCount_ = pagination.pageCount;
    lineCount_ = pagination.lineCount;
    linesPerPage_ = pagination.linesPerPage;
    if (linesPerPage_ != maxLinesLV_) SetmaxLinesLV(static_cast<int32_t>(linesPerPage_));
    lineTexts_.assign(static_cast<size_t>(lineCount_) * columns, QString());
    int64_t item = 0;
    for (int64_t line = 1; line <= lineCount_; ++line) {
        if (IsHeaderLine(line, linesPerPage_, lvHeaders_)) {
            for (int c = 0; c < columnCount_; ++c) lineTexts_[static_cast<size_t>((line - 1)) * columns + c] = list->HeaderText(c);
        } else {
            FillLine(*list, line, item++);
        }
    }

    for (int c = 0; c < columnCount_; ++c) {
        float& width = columnWidths_[static_cast<size_t>(c)];
        if (width == 0) width = static_cast<float>(list->HeaderWidthTwips(c) / kTwipsPerInch);
    }
    FitColumnWidths();
    const DrawingSurface& page = PreviewSurface();
    for (int c = 0; c < columnCount_; ++c)
        headerOffsets_[static_cast<size_t>(c)] = static_cast<float>(HeaderOffset(
            alignHeaders_, columnWidths_[static_cast<size_t>(c)], page.TextWidth(list->HeaderText(c)), cellLeft_));
    tableWidth_ = std::accumulate(columnWidths_.begin(), columnWidths_.end(), 0.0f);

    const QSizeF sheet = LayoutSheet();
    if (centerObjectHorizontal_)
        state_.tableLeft = static_cast<float>(sheet.width() / 2 - tableWidth_ / 2);
    else if (objectLeft_ > state_.tableLeft)
        state_.tableLeft = objectLeft_;

    columnLefts_[0] = state_.tableLeft;
    for (size_t c = 1; c < columns; ++c) columnLefts_[c] = columnLefts_[c - 1] + columnWidths_[c - 1];
    PlaceLines(sheet.height());
    return true;
}

void OrvikLVprinterL::ClipCell(int column, float textLeft, const QString& text, bool header) {
    const auto c = static_cast<size_t>(column - 1);
    const float cellRight = columnLefts_[c] + columnWidths_[c];
    const TextGauge* gauge = header ? headerGauge_.get() : bodyGauge_.get();
    if (gauge && textLeft + gauge->Width(text) > cellRight)
        cellClip_ = std::make_pair(columnLefts_[c], cellRight);
    else
        cellClip_.reset();
}

void OrvikLVprinterL::FillLine(const ListSource& list, int64_t line, int64_t item) {
    // Each row gives as many cells as it holds; missing ones stay empty.
    const int cells = std::min(list.CellCount(item), columnCount_);
    QString* out = &lineTexts_[static_cast<size_t>((line - 1) * columnCount_)];
    for (int c = 0; c < cells; ++c) out[c] = list.CellText(item, c);
}

int64_t OrvikLVprinterL::DrawPageLines(int64_t& line, int64_t lines) {
    const bool preview = state_.previewMode;
    if (line < 1 || line > lineCount_) return 0;
    lines = std::min(lines, linesPerPage_);
    for (int64_t r = 1; r <= lines; ++r) {
        const float top = lineTops_[static_cast<size_t>(r - 1)];
        for (int c = 1; c <= columnCount_; ++c) {
            const QString& text = LineText(line, c);
            const float left = columnLefts_[static_cast<size_t>(c - 1)];
            if (lvHeaders_ && r == 1) {
                const float x = headerOffsets_[static_cast<size_t>(c - 1)] + left;
                const float y = cellTop_ + top;
                ClipCell(c, x, text, true);
                if (preview) {
                    savedFontBold_ = fontBold_;
                    savedFontItalic_ = fontItalic_;
                    fontBold_ = headerFontBold_;
                    fontItalic_ = headerFontItalic_;
                    PrintTextAt(y, x, text);
                    fontBold_ = savedFontBold_;
                    fontItalic_ = savedFontItalic_;
                } else {
                    DrawingSurface& printer = PrinterSurface();
                    printingHeader_ = true;
                    savedFontBold_ = printer.textFont.bold;
                    savedFontItalic_ = printer.textFont.italic;
                    printer.textFont.bold = headerFontBold_;
                    printer.textFont.italic = headerFontItalic_;
                    printer.currentX = x - state_.marginLeft;
                    printer.currentY = y - state_.marginTop;
                    PrintTextAt(y, x, text);
                    printer.textFont.bold = savedFontBold_;
                    printer.textFont.italic = savedFontItalic_;
                }
            } else {
                if (!preview) printingHeader_ = false;
                ClipCell(c, cellLeft_ + left, text, false);
                PrintTextAt(cellTop_ + top, cellLeft_ + left, text);
            }
        }
        cellClip_.reset();
        ++line;
        if (line > lineCount_) return r;
    }
    return lines;
}

void OrvikLVprinterL::DrawGrid(int64_t lines) {
    const float y0 = topMargin_;
    const float y1 = topMargin_ + static_cast<float>(lines) * lineHeight_;
    const float x0 = state_.tableLeft;
    if (grid_ != kGridHorizontal) {
        DrawLine(x0, y0, x0, y1);
        float xc = x0;
        for (float width : columnWidths_) {
            xc += width;
            DrawLine(xc, y0, xc, y1);
        }
    }
    if (grid_ != kGridHorizontal && grid_ != kGridVertical) DrawLine(x0, y0, x0 + tableWidth_, y0);
    if (grid_ != kGridVertical) {
        for (int64_t r = 1; r <= lines; ++r) {
            const float y = y0 + static_cast<float>(r) * lineHeight_;
            DrawLine(x0, y, x0 + tableWidth_, y);
        }
    }
}

}  // namespace orvik
