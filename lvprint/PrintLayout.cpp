#include "PrintLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

Pagination Paginate(int64_t rows, int64_t maxLines, bool headers, int64_t fit) {
    Pagination p;
    int64_t m = AdjustedMaxLines(rows, maxLines, headers);
    if (fit > 0) {
        fit = std::max<int64_t>(fit, headers ? 2 : 1);
        const int64_t onePage = rows + (headers ? 1 : 0);
        if (m > fit || (m == 0 && onePage > fit)) m = fit;
    }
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

SheetLayout PaginateSheets(const Pagination& job, int64_t rows, bool headers, int64_t from, int64_t to,
                           int64_t fit, bool keepPages) {
    const int64_t head = headers ? 1 : 0;
    SheetLayout sheets;
    sheets.linesPerSheet = fit > 0 ? std::min(job.linesPerPage, std::max(fit, head + 1)) : job.linesPerPage;
    const int64_t perPage = job.linesPerPage - head;
    const int64_t perSheet = sheets.linesPerSheet - head;
    if (perPage <= 0 || perSheet <= 0) return sheets;
    const int64_t first = (std::max<int64_t>(from, 1) - 1) * perPage + 1;
    const int64_t last = std::min(std::min(to, job.pageCount) * perPage, rows);
    if (last >= first) {
        const int64_t items = last - first + 1;
        sheets.lines.reserve(static_cast<size_t>(items + CeilDiv(items, perSheet)));
    }
    int64_t onSheet = perSheet;  // items on the sheet being filled; full makes a new one
    for (int64_t item = first; item <= last; ++item) {
        // Page p of the table holds a header line and then its items; a
        // sheet repeats the header of its first item's page.
        const int64_t page = CeilDiv(item, perPage);
        if (onSheet == perSheet || (keepPages && page != sheets.sheets.back().page)) {
            sheets.sheets.push_back({page, 0});
            onSheet = 0;
            if (headers) {
                sheets.lines.push_back((page - 1) * job.linesPerPage + 1);
                ++sheets.sheets.back().lines;
            }
        }
        sheets.lines.push_back(headers ? item + page : item);
        ++sheets.sheets.back().lines;
        ++onSheet;
    }
    return sheets;
}

int64_t LinesThatFit(double top, double bottom, double lineHeight) {
    if (lineHeight <= 0) return 0;
    // A hair of tolerance: 0.22-inch lines must fill a page they fill exactly.
    return std::max<int64_t>(static_cast<int64_t>(std::floor((bottom - top) / lineHeight + 1e-6)), 1);
}

namespace {

// `wants` cut down to `available` in all: the narrowest wants are met in
// full, one after another, while the rest could still have as much; the
// columns left over share what remains alike. So a column whose text fits
// beside the others keeps it whole, and only the overlong ones give way.
std::vector<double> ShareOutNarrowestFirst(const std::vector<double>& wants, double available) {
    std::vector<size_t> order(wants.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return wants[a] < wants[b]; });
    std::vector<double> shares(wants.size());
    double left = available;
    for (size_t i = 0; i < order.size(); ++i) {
        const double even = left / static_cast<double>(order.size() - i);
        if (wants[order[i]] <= even) {
            shares[order[i]] = wants[order[i]];
            left -= wants[order[i]];
            continue;
        }
        for (size_t j = i; j < order.size(); ++j) shares[order[j]] = even;
        break;
    }
    return shares;
}

}  // namespace

std::vector<double> FitColumns(std::vector<double> widths, const std::vector<double>& textWidths, double padding,
                               double available) {
    const size_t n = widths.size();
    if (n == 0 || textWidths.size() != n || available <= 0) return widths;
    // The list's widths come from the rows it had in view; the text below
    // them can be wider, so a column never prints narrower than its text
    // while the sheet has room for it.
    std::vector<double> need(n), wanted(n);
    for (size_t c = 0; c < n; ++c) {
        need[c] = textWidths[c] + padding;
        wanted[c] = std::max(widths[c], need[c]);
    }
    const double total = std::accumulate(wanted.begin(), wanted.end(), 0.0);
    if (total <= available) return wanted;

    const double needs = std::accumulate(need.begin(), need.end(), 0.0);
    if (needs > available) return ShareOutNarrowestFirst(need, available);
    // Every text fits: the columns give up the room they have beyond their
    // text, each in proportion to that room.
    const double share = (available - needs) / (total - needs);
    for (size_t c = 0; c < n; ++c) widths[c] = need[c] + (wanted[c] - need[c]) * share;
    return widths;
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
