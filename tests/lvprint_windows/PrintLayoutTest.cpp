// The printer's arithmetic: pagination, header offsets, the title's and the
// page number's places, the margins from the printable area.

#include <gtest/gtest.h>

#include "LvprintFixtures.h"
#include "PrintLayout.h"
#include "PrinterSetup.h"

namespace orvik::test {
namespace {

struct PaginationCase {
    int64_t rows;
    int64_t maxLines;
    bool headers;
    int64_t linesPerPage;
    int64_t pages;
    int64_t lines;
    int64_t fit = 0;  // lines the sheet holds; 0 for no limit
};

class PaginationTable : public ::testing::TestWithParam<PaginationCase> {};

TEST_P(PaginationTable, GivesPagesAndLines) {
    const PaginationCase& c = GetParam();
    const Pagination p = Paginate(c.rows, c.maxLines, c.headers, c.fit);
    EXPECT_EQ(p.linesPerPage, c.linesPerPage);
    EXPECT_EQ(p.pageCount, c.pages);
    EXPECT_EQ(p.lineCount, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Printer, PaginationTable,
                         ::testing::Values(
                             // A header every 41 lines, 40 items a page.
                             PaginationCase{40, 41, true, 41, 1, 41},
                             PaginationCase{41, 41, true, 42, 1, 42},  // one page, one line longer
                             PaginationCase{80, 41, true, 41, 2, 82},
                             PaginationCase{81, 41, true, 41, 3, 84},
                             PaginationCase{1681, 41, true, 41, 43, 1724},
                             PaginationCase{5, 41, true, 6, 1, 6},
                             PaginationCase{5, 41, false, 5, 1, 5},
                             PaginationCase{100, 41, false, 41, 3, 100},
                             PaginationCase{7, 0, true, 8, 1, 8},   // everything on one page
                             PaginationCase{7, 0, false, 7, 1, 7},
                             // A page of one line would hold only its header.
                             PaginationCase{3, 1, true, 2, 3, 6},
                             // Beyond 16-bit counts.
                             PaginationCase{40000, 41, true, 41, 1000, 41000},
                             PaginationCase{100000, 41, true, 41, 2500, 102500},
                             // A page never holds more lines than the sheet: the rest
                             // go to the next page, whatever was asked.
                             PaginationCase{5000, 60, true, 45, 114, 5114, 45},
                             PaginationCase{5000, 41, true, 34, 152, 5152, 34},
                             PaginationCase{45, 45, true, 45, 2, 47, 45},
                             PaginationCase{100, 0, false, 45, 3, 100, 45},
                             PaginationCase{7, 0, true, 8, 1, 8, 45},
                             PaginationCase{40, 41, true, 41, 1, 41, 45}));

struct SheetCase {
    const char* name;
    int64_t rows;
    int64_t maxLines;
    bool headers;
    int64_t from, to;   // pages of the table chosen
    int64_t fit;        // lines the paper holds; 0 for no limit
    int64_t linesPerSheet;
    int64_t firstItem, lastItem;  // items printed; none when last < first
};

class SheetTable : public ::testing::TestWithParam<SheetCase> {};

// The chosen pages' items go onto the paper once each and in order, a
// header line on top of every sheet; a paper that holds a whole page gets
// the pages as they are.
TEST_P(SheetTable, PrintsTheChosenItemsOnceUnderAHeaderPerSheet) {
    const SheetCase& c = GetParam();
    const Pagination job = Paginate(c.rows, c.maxLines, c.headers);
    const SheetLayout sheets = PaginateSheets(job, c.rows, c.headers, c.from, c.to, c.fit);
    EXPECT_EQ(sheets.linesPerSheet, c.linesPerSheet);

    // What each line of the table holds: 0 for a header, else its item.
    std::vector<int64_t> holds;
    int64_t item = 0;
    for (int64_t line = 1; line <= job.lineCount; ++line)
        holds.push_back(IsHeaderLine(line, job.linesPerPage, c.headers) ? 0 : ++item);
    std::vector<int64_t> printed;
    for (size_t i = 0; i < sheets.lines.size(); ++i) {
        const int64_t held = holds.at(static_cast<size_t>(sheets.lines[i] - 1));
        const bool sheetTop = i % static_cast<size_t>(sheets.linesPerSheet) == 0;
        EXPECT_EQ(held == 0, c.headers && sheetTop) << "printed line " << i + 1;
        if (held != 0) printed.push_back(held);
    }
    std::vector<int64_t> expected;
    for (int64_t k = c.firstItem; k <= c.lastItem; ++k) expected.push_back(k);
    EXPECT_EQ(printed, expected);

    if (sheets.linesPerSheet == job.linesPerPage && !sheets.lines.empty()) {
        for (size_t i = 0; i < sheets.lines.size(); ++i)
            EXPECT_EQ(sheets.lines[i], (c.from - 1) * job.linesPerPage + 1 + static_cast<int64_t>(i));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Printer, SheetTable,
    ::testing::Values(SheetCase{"APaperThatHoldsAPageKeepsThePages", 81, 41, true, 1, 3, 45, 41, 1, 81},
                      SheetCase{"PagesTwoToThree", 81, 41, true, 2, 3, 0, 41, 41, 81},
                      SheetCase{"ALowerPaperRunsOnOverMoreSheets", 5000, 45, true, 1, 114, 33, 33, 1, 5000},
                      SheetCase{"ALowerPaperFromPageTwo", 100, 41, true, 2, 2, 30, 30, 41, 80},
                      SheetCase{"WithoutHeaders", 100, 41, false, 1, 3, 20, 20, 1, 100},
                      SheetCase{"OneLineAPaperStillHoldsAnItem", 10, 0, true, 1, 1, 1, 2, 1, 10},
                      SheetCase{"ARangeBeyondTheTable", 81, 41, true, 4, 5, 0, 41, 1, 0},
                      SheetCase{"ARangeRunningPastTheLastPage", 81, 41, true, 3, 9, 0, 41, 81, 81}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// Sheets and the page of the table each starts in, with the lines it prints.
std::vector<std::pair<int64_t, int64_t>> SheetsOf(const SheetLayout& layout) {
    std::vector<std::pair<int64_t, int64_t>> sheets;
    for (const SheetOfPaper& sheet : layout.sheets) sheets.emplace_back(sheet.page, sheet.lines);
    return sheets;
}

// 81 items at 40 a page on paper that holds 30 lines (29 items under a
// header): run on, a sheet mixes pages; numbered, each keeps to its page.
TEST(PrintLayout, NumberedSheetsKeepToOnePageAndRunOnSheetsFillUp) {
    const Pagination job = Paginate(81, 41, true);
    const SheetLayout runOn = PaginateSheets(job, 81, true, 1, 3, 30);
    EXPECT_EQ(SheetsOf(runOn), (std::vector<std::pair<int64_t, int64_t>>{{1, 30}, {1, 30}, {2, 24}}));
    const SheetLayout numbered = PaginateSheets(job, 81, true, 1, 3, 30, true);
    EXPECT_EQ(SheetsOf(numbered),
              (std::vector<std::pair<int64_t, int64_t>>{{1, 30}, {1, 12}, {2, 30}, {2, 12}, {3, 2}}));
    // Each numbered sheet starts with its page's header and holds its items only.
    size_t at = 0;
    int64_t item = 0;
    for (const SheetOfPaper& sheet : numbered.sheets) {
        EXPECT_EQ(numbered.lines[at], (sheet.page - 1) * job.linesPerPage + 1) << "header of page " << sheet.page;
        for (int64_t i = 1; i < sheet.lines; ++i) {
            ++item;
            EXPECT_EQ(numbered.lines[at + static_cast<size_t>(i)], item + sheet.page);
            EXPECT_EQ(CeilDiv(item, 40), sheet.page) << "item " << item;
        }
        at += static_cast<size_t>(sheet.lines);
    }
    EXPECT_EQ(item, 81);
    EXPECT_EQ(at, numbered.lines.size());
    // Where the paper holds a page, numbered sheets are the pages.
    EXPECT_EQ(SheetsOf(PaginateSheets(job, 81, true, 2, 3, 45, true)),
              (std::vector<std::pair<int64_t, int64_t>>{{2, 41}, {3, 2}}));
    // Without headers.
    EXPECT_EQ(SheetsOf(PaginateSheets(Paginate(100, 41, false), 100, false, 1, 3, 30, true)),
              (std::vector<std::pair<int64_t, int64_t>>{{1, 30}, {1, 11}, {2, 30}, {2, 11}, {3, 18}}));
}

TEST(PrintLayout, LinesThatFitTheSheetBelowTheTableTop) {
    EXPECT_EQ(LinesThatFit(0.75, 11 - 0.14, 0.22), 45);  // letter
    EXPECT_EQ(LinesThatFit(0.75, 8.5 - 0.14, 0.22), 34);  // letter, landscape
    EXPECT_EQ(LinesThatFit(0.75, 0.75 + 10 * 0.22, 0.22), 10);
    EXPECT_EQ(LinesThatFit(0.75, 10.86, 0), 0);
}

struct ColumnFitCase {
    const char* name;
    std::vector<double> widths;
    std::vector<double> textWidths;
    double padding;
    std::vector<double> expected;
};

class ColumnFit : public ::testing::TestWithParam<ColumnFitCase> {};

TEST_P(ColumnFit, WithinEightInches) {
    const ColumnFitCase& c = GetParam();
    const std::vector<double> widths = FitColumns(c.widths, c.textWidths, c.padding, 8.0);
    ASSERT_EQ(widths.size(), c.expected.size());
    for (size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.expected[i], 1e-9) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Printer, ColumnFit,
    ::testing::Values(
        ColumnFitCase{"FittingTableStays", {1, 2, 3}, {0.5, 0.5, 0.5}, 0.1, {1, 2, 3}},
        // A stretched last column gives up its empty room first.
        ColumnFitCase{"StretchedColumnShrinks", {1, 1, 9}, {0.5, 0.5, 0.5}, 0.1,
                      {0.6 + 0.4 * 6.2 / 9.2, 0.6 + 0.4 * 6.2 / 9.2, 0.6 + 8.4 * 6.2 / 9.2}},
        // Text too wide for any sheet: every column shrinks alike.
        ColumnFitCase{"AllShrinkAlike", {5, 5}, {6, 6}, 0, {4, 4}},
        // One text wider than the sheet: the short columns keep their text
        // whole and the long one takes what they leave.
        ColumnFitCase{"OnlyTheOverlongColumnGivesWay", {0.5, 0.4, 1.1, 0.35, 1, 12}, {0.4, 0.3, 0.6, 0.2, 0.7, 11},
                      0.1, {0.5, 0.4, 0.7, 0.3, 0.8, 5.3}},
        // Two overlong columns share what the others leave alike.
        ColumnFitCase{"OverlongColumnsShareTheRest", {1, 9, 9}, {1, 9, 9}, 0, {1, 3.5, 3.5}},
        // A column wider than the even share, yet narrower than the rest
        // left to it, is still whole.
        ColumnFitCase{"WholeWhereTheShareAllows", {1, 3, 20}, {1, 3, 20}, 0, {1, 3, 4}},
        // Forty columns each too wide for its share shrink alike.
        ColumnFitCase{"FortyEqualColumnsShrinkAlike", std::vector<double>(40, 1.0), std::vector<double>(40, 0.95),
                      0.1, std::vector<double>(40, 0.2)},
        ColumnFitCase{"NarrowNumberColumnWidens", {0.2, 1}, {0.34, 0.5}, 0.1, {0.44, 1}},
        // A column wider than its text gives up its empty room so that a
        // narrow one can print its text whole.
        ColumnFitCase{"WideningStopsAtTheSheet", {1, 6}, {3, 1}, 0, {3, 5}},
        // The list sized a column from its first rows; the text further down
        // is wider. A wide column gives up room it does not use for it.
        ColumnFitCase{"ANarrowListColumnTakesRoomFromAWideOne", {0.6, 0.5, 0.65, 0.3, 0.8, 30},
                      {0.5, 0.45, 0.75, 0.2, 0.6, 2}, 0.1,
                      {0.6, 0.55, 0.85, 0.3, 0.7 + 0.1 * 2.9 / 28, 2.1 + 27.9 * 2.9 / 28}},
        // Beside a text too long for any sheet, the narrow list column still
        // gets all its text needs.
        ColumnFitCase{"ANarrowListColumnIsWholeBesideAnOverlongOne", {0.5, 12}, {0.9, 11}, 0.1, {1, 7}}),
    [](const ::testing::TestParamInfo<ColumnFitCase>& info) { return std::string(info.param.name); });

TEST(PrintLayout, HeaderLinesStartEveryPage) {
    const Pagination p = Paginate(81, 41, true);
    std::vector<int64_t> headers;
    for (int64_t line = 1; line <= p.lineCount; ++line)
        if (IsHeaderLine(line, p.linesPerPage, true)) headers.push_back(line);
    EXPECT_EQ(headers, (std::vector<int64_t>{1, 42, 83}));
    EXPECT_FALSE(IsHeaderLine(1, 41, false));
}

TEST(PrintLayout, CeilDivRoundsUpAndTakesZeroAsOne) {
    EXPECT_EQ(CeilDiv(80, 40), 2);
    EXPECT_EQ(CeilDiv(81, 40), 3);
    EXPECT_EQ(CeilDiv(5, 0), 1);
}

struct HeaderCase {
    int32_t align;
    double expected;
};

class HeaderOffsets : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderOffsets, PlaceAHalfInchTextInATwoInchColumn) {
    EXPECT_NEAR(HeaderOffset(GetParam().align, 2.0, 0.5, 0.05), GetParam().expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Printer, HeaderOffsets,
                         ::testing::Values(HeaderCase{1, 0.05}, HeaderCase{0, 0.05}, HeaderCase{2, 1.48},
                                           HeaderCase{3, 0.75}, HeaderCase{9, 0.0}));

TEST(PrintLayout, TitleStartsAtTheMiddleLessSevenEighthsOfItsWidth) {
    EXPECT_DOUBLE_EQ(TitleLeft(8.5, 2.0), 2.5);
}

struct PageNumberCase {
    int32_t align;
    double x;
};

class PageNumberPlaces : public ::testing::TestWithParam<PageNumberCase> {};

// An 8.5-inch sheet, quarter-inch margins, "Page 3" 0.6 inch wide and the
// sample "Page XXXX" 1.0 inch; the surface stands at x 1.7.
TEST_P(PageNumberPlaces, FollowTheAlignment) {
    EXPECT_NEAR(PageNumberLeft(GetParam().align, 8.5, 0.25, 0.25, 0.6, 1.0, 1.7), GetParam().x, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Printer, PageNumberPlaces,
                         ::testing::Values(PageNumberCase{1, 0.25}, PageNumberCase{2, 7.25},
                                           PageNumberCase{3, 3.95}, PageNumberCase{0, 3.95},
                                           PageNumberCase{7, 1.7}));

TEST(PrintLayout, PageNumberGoesWhereAskedOrFiveLinesAboveTheBottomMargin) {
    EXPECT_DOUBLE_EQ(PageNumberTop(10.5, 11, 0.25, 0.2), 10.5);
    EXPECT_DOUBLE_EQ(PageNumberTop(0, 11, 0.25, 0.2), 9.75);
    EXPECT_DOUBLE_EQ(PageNumberTop(-2, 11, 0.25, 0.2), 9.75);
}

struct MarginCase {
    double twips;
    float inches;
};

class Margins : public ::testing::TestWithParam<MarginCase> {};

TEST_P(Margins, AreTheUnprintableStripsInInchesToTwoDecimals) {
    RecordingPrinter* printer = FreshState().second;
    printer->offsets = {GetParam().twips, 360, GetParam().twips, 0};
    PrintState& state = SharedPrintState();
    InitPageMetrics(state);
    EXPECT_FLOAT_EQ(state.marginTop, GetParam().inches);
    EXPECT_FLOAT_EQ(state.marginBottom, GetParam().inches);
    EXPECT_FLOAT_EQ(state.marginLeft, 0.25f);
    EXPECT_FLOAT_EQ(state.marginRight, 0.0f);
    EXPECT_EQ(GetPrinterOffset(state, 5), 0);
}

INSTANTIATE_TEST_SUITE_P(Printer, Margins,
                         ::testing::Values(MarginCase{244.8, 0.17f},  // 0.17 inch strips
                                           MarginCase{360, 0.25f}, MarginCase{0, 0.0f},
                                           MarginCase{7.2, 0.0f},      // 7 twips round to 0.00
                                           MarginCase{244.5, 0.17f}));  // half a twip rounds to even

}  // namespace
}  // namespace orvik::test
