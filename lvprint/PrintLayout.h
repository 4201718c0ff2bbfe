#pragma once

#include <cstdint>
#include <vector>

// The list-view printer's arithmetic, free of widgets: pagination of a
// table, header offsets, and where the title and the page numbers go. All
// positions are inches.
namespace orvik {

// ⌈n / q⌉ for positive values; 1 when q is 0.
int64_t CeilDiv(int64_t n, int64_t q);

// How a list of `rows` items is laid out at `maxLines` table lines a page.
struct Pagination {
    int64_t linesPerPage = 0;  // maxLinesLV after the engine's adjustments
    int64_t pageCount = 0;
    int64_t lineCount = 0;     // items plus header lines
};

// With headers every page starts with a header line, so a page holds
// linesPerPage - 1 items; a list exactly one page long gets one more line
// rather than a second page. A page of fewer than two lines would hold
// only its header: it is given two. maxLines 0 puts everything on one page.
// `fit`, when above 0, is how many lines the sheet holds: a page never
// gets more, whatever maxLines asks, and the rest goes to the next page.
// Counts are 64-bit: lists of any length paginate.
Pagination Paginate(int64_t rows, int64_t maxLines, bool headers, int64_t fit = 0);

// The items of pages `from`..`to` of a table of `rows` items paginated as
// `job`, laid out again on sheets that hold `fit` lines (0: no limit). A
// sheet takes no more lines than a page of the table, so where a page fits
// the sheets are its pages; where it does not, the items run on over more
// sheets, each with a header line on top when `headers`. With `keepPages`
// a sheet holds the items of one page only, so that it can carry that
// page's number; without, the items run on across pages too. `lines`
// holds, in the order they print, the table line each printed line
// repeats; `sheets` how many of them each sheet prints and the page of
// the table it starts in.
struct SheetOfPaper {
    int64_t page = 0;
    int64_t lines = 0;
};
struct SheetLayout {
    int64_t linesPerSheet = 0;
    std::vector<int64_t> lines;
    std::vector<SheetOfPaper> sheets;
};
SheetLayout PaginateSheets(const Pagination& job, int64_t rows, bool headers, int64_t from, int64_t to,
                           int64_t fit, bool keepPages = false);

// How many table lines of `lineHeight` fit between `top` and `bottom`
// (inches); 0, meaning no limit, for a line height of 0.
int64_t LinesThatFit(double top, double bottom, double lineHeight);

// Column widths on the sheet: the list's `widths`, made to fit `available`
// inches. A column is never narrower than its widest text (`textWidths`,
// over every line, plus `padding`) while the sheet has room for it: a
// narrow list column widens, as far as the others can give up the room
// they have beyond their text. Where the texts together are wider than the
// sheet, the columns whose text fits beside the others keep it whole and
// only the overlong ones give way, sharing the width left alike; where
// every column is too wide, every column shrinks alike. Text left wider
// than its cell is cut at the cell's edge when drawn.
std::vector<double> FitColumns(std::vector<double> widths, const std::vector<double>& textWidths, double padding,
                               double available);

// The pagination's first adjustment of maxLines, before the page count and
// the sheet's limit.
int64_t AdjustedMaxLines(int64_t rows, int64_t maxLines, bool headers);

// Whether table line `line` (from 1) is a header line.
bool IsHeaderLine(int64_t line, int64_t linesPerPage, bool headers);

enum class Align : int16_t { None = 0, Left = 1, Right = 2, Center = 3 };

// Offset of a header text inside its column of width `columnWidth`, the
// text being `textWidth` wide; every rounding to 3 decimals (halves to
// even). Left (and 0) takes cellLeft; other values 0.
double HeaderOffset(int32_t align, double columnWidth, double textWidth, double cellLeft);

// The title's left edge: the sheet's middle less 0.875 of the title's width
// in the body font (the printer's long-standing placement, kept as is).
double TitleLeft(double scaleWidth, double textWidth);

// Left edge of the page number: left at the left margin, right so that the
// sample "Page XXXX" ends at the right margin, centre (and 0) centred;
// other values keep `currentX`.
double PageNumberLeft(int32_t align, double sheetWidth, double marginLeft, double marginRight, double textWidth,
                      double sampleWidth, double currentX);

// The text whose height places the page number.
inline constexpr const char* kPageNumberSample = "Page XX";

// Top of the page number: `vertPos` when above 0, else five sample lines
// above the bottom margin.
double PageNumberTop(double vertPos, double sheetHeight, double marginBottom, double sampleHeight);

}  // namespace orvik
