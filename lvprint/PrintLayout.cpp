#include "PrintLayout.h"

#include "HalfEvenRounding.h"

namespace orvik {

int64_t CeilDiv(int64_t n, int64_t q) {
    if (q == 0) return 1;
    return n % q != 0 ? n / q + 1 : n / q;
}

int64_t AdjustedMaxLines(int64_t rows, int64_t maxLines, bool headers) {
    if (!headers) return maxLines;
    if (maxLines > 0 && maxLines < 2) maxLines = 2;
    if (maxLines == rows) maxLines = rows + 1;
    return maxLines;
}

Pagination Paginate(int64_t rows, int64_t maxLines, bool headers) {
    Pagination p;
    const int64_t m = AdjustedMaxLines(rows, maxLines, headers);
    if (headers) {
        p.pageCount = m == 0 ? 1 : CeilDiv(rows, m - 1);
        p.lineCount = rows + p.pageCount;
    } else {
        p.lineCount = rows;
        p.pageCount = CeilDiv(p.lineCount, m);
    }
    p.linesPerPage = m == 0 || p.lineCount < m ? p.lineCount : m;
    return p;
}

bool IsHeaderLine(int64_t line, int64_t linesPerPage, bool headers) {
    if (!headers) return false;
    return line == 1 || (linesPerPage > 0 && (line - 1) % linesPerPage == 0);
}

double HeaderOffset(int32_t align, double columnWidth, double textWidth, double cellLeft) {
    const auto r3 = [](double v) { return RoundHalfEvenTo(v, 3); };
    switch (align) {
        case 0:
        case static_cast<int32_t>(Align::Left): return cellLeft;
        case static_cast<int32_t>(Align::Right): return r3(r3(columnWidth) - r3(textWidth)) - 0.02;
        case static_cast<int32_t>(Align::Center): return r3(r3(columnWidth / 2) - r3(textWidth / 2));
        default: return 0.0;
    }
}

double TitleLeft(double scaleWidth, double textWidth) { return scaleWidth / 2 - 0.875 * textWidth; }

double PageNumberLeft(int32_t align, double sheetWidth, double marginLeft, double marginRight, double textWidth,
                      double sampleWidth, double currentX) {
    switch (align) {
        case static_cast<int32_t>(Align::Left): return marginLeft;
        case static_cast<int32_t>(Align::Right): return sheetWidth - marginRight - sampleWidth;
        case 0:
        case static_cast<int32_t>(Align::Center): return sheetWidth / 2 - textWidth / 2;
        default: return currentX;
    }
}

double PageNumberTop(double vertPos, double sheetHeight, double marginBottom, double sampleHeight) {
    return vertPos > 0 ? vertPos : sheetHeight - marginBottom - 5 * sampleHeight;
}

}  // namespace orvik
