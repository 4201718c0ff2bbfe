// What the paper holds, read back from printed PDFs word by word: a table
// wider than the sheet in every column shrinks every column alike and stays
// on the sheet; page numbers keep clear of the rows on any paper and carry
// the numbers of the pages the dialog named.

#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "LvprintFixtures.h"
#include "PdfReading.h"
#include "TreeWidgetListSource.h"
#include "frmPrinting.h"

namespace orvik::test {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kCellLeft = 0.05 * kPointsPerInch;  // a cell's text starts this far into it
constexpr double kCellTop = 0.04 * kPointsPerInch;
constexpr double kLineHeight = 0.22 * kPointsPerInch;
constexpr double kSlack = 0.5;  // points

class PdfSheetFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        dialog_ = FreshState(/*qtPrinter=*/true).first;
    }

    // A job set up as the views set theirs, previewed and printed.
    QString Print(const QString& name, QTreeWidget& tree, int32_t maxLines, int32_t orientation,
                  bool pageNumbers = false) {
        const QString path = dir_.filePath(name);
        dialog_->pdfPath = path;
        PrintAsTheViewsDo(TreeWidgetListSource::Of(tree), "Songlist.mid", maxLines, orientation, pageNumbers);
        LetPreviewActivate();
        SharedPrintState().Window().Command9_Click();
        return path;
    }

    QTemporaryDir dir_;
    ScriptedDialog* dialog_ = nullptr;
    QApplication& app_ = App();  // before any widget
};

// Inked pixels of a picture at 72 dots an inch (one a point) right of `x`.
int InkRightOf(const QImage& picture, int x) {
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int px = std::max(x, 0); px < picture.width(); ++px)
            if (qGray(picture.pixel(px, y)) < 160) ++ink;
    return ink;
}

// The x of every line drawn down at least nine tenths of the picture's
// inked height: the table's left border and its column edges.
std::vector<int> VerticalLines(const QImage& picture) {
    int top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 160) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    std::vector<int> lines;
    // Below the title: from the table's top border down.
    int tableTop = -1;
    for (int y = top; y <= bottom && tableTop < 0; ++y) {
        int ink = 0;
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 160) ++ink;
        if (ink > picture.width() / 2) tableTop = y;
    }
    if (tableTop < 0) return lines;
    for (int x = 0; x < picture.width(); ++x) {
        int ink = 0;
        for (int y = tableTop; y <= bottom; ++y)
            if (qGray(picture.pixel(x, y)) < 160) ++ink;
        // A line a pixel or two wide counts once.
        if (ink * 10 >= (bottom - tableTop + 1) * 9 && (lines.empty() || x > lines.back() + 2)) lines.push_back(x);
    }
    return lines;
}

TEST_F(PdfSheetFit, FortyOneInchColumnsOfFullCellsShrinkAlikeAndStayOnTheSheet) {
    QTreeWidget tree;
    QStringList headers;
    for (int c = 1; c <= 40; ++c) headers << QString("Heading %1").arg(c);
    tree.setColumnCount(40);
    tree.setHeaderLabels(headers);
    for (int c = 0; c < 40; ++c) tree.setColumnWidth(c, 96);  // 1440 twips
    for (int r = 1; r <= 5; ++r) {
        QStringList cells;
        for (int c = 1; c <= 40; ++c) cells << QString("MMMMMMMMMMMMMMMM%1").arg(c);
        new QTreeWidgetItem(&tree, cells);
    }
    const QString pdf = Print("forty.pdf", tree, 41, kPortrait);
    ASSERT_EQ(PdfPages(pdf), 1);

    // The grid on a picture of the sheet, a point to the pixel.
    RunTool("pdftoppm", {"-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf, "lvprint_pdf_forty_columns"});
    const QImage picture("lvprint_pdf_forty_columns.png");
    ASSERT_FALSE(picture.isNull());
    const std::vector<int> edges = VerticalLines(picture);
    ASSERT_EQ(edges.size(), 41u) << "the left border and forty column edges";
    EXPECT_GT(edges.front(), 0);
    EXPECT_LT(edges.back(), picture.width() - 1);
    EXPECT_NEAR(edges.front() + edges.back(), picture.width(), 2) << "the table is centred";
    const double width = (edges.back() - edges.front()) / 40.0;
    EXPECT_LT(width, kPointsPerInch / 4) << "forty inches shrunk onto one sheet";
    for (size_t c = 0; c < edges.size(); ++c)
        EXPECT_NEAR(edges[c], edges.front() + static_cast<double>(c) * width, 1.5) << "edge " << c;

    // The cut cells leave no ink beyond the table's right border.
    EXPECT_EQ(InkRightOf(picture, edges.back() + 2), 0);
}

// A sheet's page number and the rows it holds, as printed.
struct NumberedSheet {
    int number = 0;
    PdfWord box{};  // "Page" and its number together
    std::vector<int> rows;
    double lowestRowBottom = 0;  // the lowest row's bottom grid line
};

NumberedSheet ReadNumberedSheet(const PdfSheet& sheet) {
    NumberedSheet read;
    const QRegularExpression rowNumber(R"(^\d+$)");
    for (size_t i = 0; i + 1 < sheet.words.size(); ++i) {
        const PdfWord& w = sheet.words[i];
        const PdfWord& next = sheet.words[i + 1];
        if (w.text == "Page" && rowNumber.match(next.text).hasMatch()) {
            read.number = next.text.toInt();
            read.box = {w.xMin, std::min(w.yMin, next.yMin), next.xMax, std::max(w.yMax, next.yMax), "Page"};
        }
        if (w.text == "Row" && rowNumber.match(next.text).hasMatch()) {
            read.rows.push_back(next.text.toInt());
            // The text stands the cell's top margin below its line's top.
            read.lowestRowBottom = std::max(read.lowestRowBottom, w.yMin - kCellTop + kLineHeight);
        }
    }
    return read;
}

void FillRows(QTreeWidget& tree, int rows) {
    tree.setColumnCount(3);
    tree.setHeaderLabels({"Position", "Event", "Value"});
    for (int c = 0; c < 3; ++c) tree.setColumnWidth(c, 120);
    for (int r = 1; r <= rows; ++r)
        new QTreeWidgetItem(&tree, {QString("Row %1").arg(r), QString("Note %1").arg(r), QString::number(r % 128)});
}

struct NumberCase {
    const char* name;
    QPageSize::PageSizeId paper;
    int32_t orientation;
    int32_t maxLines;
    int from = 0, to = 0;  // the preview's pages chosen in the dialog; 0 for all
};

class PageNumbers : public PdfSheetFit, public ::testing::WithParamInterface<NumberCase> {};

// Every sheet carries its number below its last row, and the number is the
// page of the preview the sheet's rows belong to: where a page runs onto a
// second sheet of a lower paper, both sheets carry that page's number.
TEST_P(PageNumbers, KeepClearOfTheRowsAndNameThePagesTheDialogNamed) {
    const NumberCase& c = GetParam();
    QTreeWidget tree;
    constexpr int kRows = 200;
    FillRows(tree, kRows);
    dialog_->paper = c.paper;
    dialog_->from = c.from;
    dialog_->to = c.to;
    const QString pdf = Print(QString("numbers_%1.pdf").arg(c.name), tree, c.maxLines, c.orientation, true);
    const int pages = SharedPrintState().Window().HSC1()->maximum();
    const std::vector<PdfSheet> sheets = PdfSheets(pdf);
    ASSERT_FALSE(sheets.empty());

    std::map<int, std::vector<int>> rowsOfPage;
    std::vector<int> printed;
    for (size_t s = 0; s < sheets.size(); ++s) {
        const NumberedSheet sheet = ReadNumberedSheet(sheets[s]);
        ASSERT_GT(sheet.number, 0) << "sheet " << s + 1 << " has its number";
        ASSERT_FALSE(sheet.rows.empty()) << "sheet " << s + 1;
        EXPECT_GE(sheet.box.yMin, sheet.lowestRowBottom - kSlack)
            << "sheet " << s + 1 << ": the number's box overlaps the last row";
        EXPECT_LE(sheet.box.yMax, sheets[s].height) << "sheet " << s + 1;
        for (const PdfWord& w : sheets[s].words) {
            const bool apart = w.yMax <= sheet.box.yMin || w.yMin >= sheet.box.yMax || w.xMax <= sheet.box.xMin ||
                               w.xMin >= sheet.box.xMax;
            if (w.text != "Page" && QString::number(sheet.number) != w.text) {
                EXPECT_TRUE(apart) << "sheet " << s + 1 << ": \"" << w.text.toStdString() << "\" under the number";
            }
        }
        auto& rows = rowsOfPage[sheet.number];
        rows.insert(rows.end(), sheet.rows.begin(), sheet.rows.end());
        printed.insert(printed.end(), sheet.rows.begin(), sheet.rows.end());
    }
    std::vector<int> expectedPrinted;
    const int firstPage = c.from > 0 ? c.from : 1;
    const int lastPage = c.to > 0 ? c.to : pages;

    // The first page's rows tell how many a page holds; every page then
    // holds the next so many rows, under its own number.
    ASSERT_EQ(rowsOfPage.begin()->first, firstPage);
    ASSERT_EQ(rowsOfPage.rbegin()->first, lastPage);
    const int perPage = static_cast<int>(rowsOfPage.begin()->second.size());
    for (int page = firstPage; page <= lastPage; ++page) {
        std::vector<int> expected;
        for (int r = (page - 1) * perPage + 1; r <= std::min(page * perPage, kRows); ++r) expected.push_back(r);
        EXPECT_EQ(rowsOfPage[page], expected) << "page " << page;
        expectedPrinted.insert(expectedPrinted.end(), expected.begin(), expected.end());
    }
    EXPECT_EQ(printed, expectedPrinted) << "every row once and in order";
    RunTool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf,
                         QString("lvprint_pdf_numbers_%1").arg(c.name)});
    // The preview's page with its number, for a look.
    LetPreviewActivate();
    frmPrinting& window = SharedPrintState().Window();
    window.Command1_Click();  // the full page
    ASSERT_TRUE(window.grab().save(QString("lvprint_preview_numbers_%1.png").arg(c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    Printer, PageNumbers,
    ::testing::Values(NumberCase{"A4Landscape", QPageSize::A4, kLandscape, 41},
                      NumberCase{"A4LandscapePagesTwoToThree", QPageSize::A4, kLandscape, 41, 2, 3},
                      NumberCase{"ExecutivePortrait", QPageSize::Executive, kPortrait, 60},
                      NumberCase{"LetterPortraitFull", QPageSize::Letter, kPortrait, 60},
                      NumberCase{"LetterPortraitPagesThreeToFour", QPageSize::Letter, kPortrait, 41, 3, 4}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvik::test
