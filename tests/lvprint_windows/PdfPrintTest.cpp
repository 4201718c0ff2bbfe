// A list view printed through the preview window's print button into a PDF
// ("Print to File"), checked with poppler's pdfinfo and pdftotext: pages,
// rows, the dialog's say over what is written, and where text lands.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>

#include "LvprintFixtures.h"
#include "PdfReading.h"
#include "TreeWidgetListSource.h"
#include "frmPrinting.h"

namespace orvik::test {
namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A click on the print button of a preview that was not the active window:
// the click activates it first.
void ClickPrintOnInactivePreview() {
    frmPrinting& window = SharedPrintState().Window();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    window.Command9()->click();
}

// Rows numbered from 1 to `count`.
std::vector<int> OneTo(int count) {
    std::vector<int> rows(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) rows[static_cast<size_t>(r)] = r + 1;
    return rows;
}

void FillTree(QTreeWidget& tree, int rows) {
    tree.setColumnCount(3);
    tree.setHeaderLabels({"Position", "Event", "Value"});
    for (int c = 0; c < 3; ++c) tree.setColumnWidth(c, 120);
    for (int r = 1; r <= rows; ++r)
        new QTreeWidgetItem(&tree, {QString("Row %1").arg(r), QString("Note %1").arg(r), QString::number(r % 128)});
}

// 81 rows under six columns, as a list whose window was widened: its last
// column stretched far beyond the sheet. Returns the headers.
QStringList FillWide(QTreeWidget& tree) {
    const QStringList headers = {"Position", "Channel", "Event", "Value", "Comment", "Remark"};
    tree.setColumnCount(static_cast<int>(headers.size()));
    tree.setHeaderLabels(headers);
    const int widths[] = {80, 60, 200, 80, 150, 1500};
    for (int c = 0; c < headers.size(); ++c) tree.setColumnWidth(c, widths[c]);
    for (int r = 1; r <= 81; ++r)
        new QTreeWidgetItem(&tree, {QString("Row %1").arg(r), QString::number(r % 16 + 1), "Note On C4",
                                    QString::number(r), "accent", QString("Tail%1").arg(r)});
    return headers;
}

// The rows printed on a page, by their numbers.
std::vector<int> RowsOn(const QString& text) {
    std::vector<int> rows;
    auto it = QRegularExpression(R"(Row (\d+)\b)").globalMatch(text);
    while (it.hasNext()) rows.push_back(it.next().captured(1).toInt());
    return rows;
}

class PdfPrint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        dialog_ = FreshState(/*qtPrinter=*/true).first;
        FillTree(tree_, 81);
    }

    QString PrintToPdf(const QString& name, int from = 0, int to = 0) {
        return PrintListToPdf(name, TreeWidgetListSource::Of(tree_), 41, 1, from, to);
    }

    // A job set up as the views set theirs, previewed and printed.
    QString PrintListToPdf(const QString& name, const std::shared_ptr<ListSource>& list, int32_t maxLines,
                           int32_t orientation, int from = 0, int to = 0) {
        const QString path = dir_.filePath(name);
        dialog_->pdfPath = path;
        dialog_->from = from;
        dialog_->to = to;
        PrintAsTheViewsDo(list, "Songlist.mid", maxLines, orientation);
        LetPreviewActivate();
        SharedPrintState().Window().Command9_Click();
        return path;
    }

    // The whole 81-row job of the fixture printed again: every row once.
    void ExpectTheNextJobPrints(const QString& name) {
        const QString pdf = PrintToPdf(name);
        EXPECT_EQ(PdfPages(pdf), 3) << name.toStdString();
        EXPECT_EQ(RowsOn(PdfText(pdf)), OneTo(81)) << name.toStdString();
    }

    QTemporaryDir dir_;
    ScriptedDialog* dialog_ = nullptr;
    QApplication& app_ = App();  // before any widget
    QTreeWidget tree_;
};

TEST_F(PdfPrint, EightyOneRowsAtFortyOneLinesGiveThreePagesWithTheTitleOnEach) {
    const QString pdf = PrintToPdf("all.pdf");
    ASSERT_EQ(PdfPages(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = PdfPageText(pdf, page);
        EXPECT_TRUE(text.contains("Songlist.mid")) << "page " << page;
        EXPECT_TRUE(text.contains("Position")) << "header on page " << page;
    }
    std::vector<int> second = RowsOn(PdfPageText(pdf, 2));
    std::vector<int> expected;
    for (int r = 41; r <= 80; ++r) expected.push_back(r);
    EXPECT_EQ(second, expected);
    EXPECT_EQ(RowsOn(PdfPageText(pdf, 3)), std::vector<int>{81});
    EXPECT_TRUE(SharedPrintState().previewMode);
    // A picture of the second sheet, kept in the build tree for a look.
    RunTool("pdftoppm", {"-png", "-r", "60", "-f", "2", "-l", "2", "-singlefile", pdf, "lvprint_pdf_page2"});
}

TEST_F(PdfPrint, PagesTwoToThreeOfThreeGiveTwoPages) {
    const QString pdf = PrintToPdf("range.pdf", 2, 3);
    ASSERT_EQ(PdfPages(pdf), 2);
    EXPECT_EQ(RowsOn(PdfPageText(pdf, 1)).front(), 41);
    EXPECT_EQ(RowsOn(PdfPageText(pdf, 2)), std::vector<int>{81});
}

TEST_F(PdfPrint, ACancelledDialogPrintsNothingAndKeepsThePreview) {
    dialog_->confirm = false;
    const QString pdf = PrintToPdf("cancelled.pdf");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(SharedPrintState().previewMode);
    EXPECT_EQ(dialog_->shown, 1);
}

TEST_F(PdfPrint, FullPageViewPrintsAtFullSizeAndKeepsItsZoom) {
    PrintAsTheViewsDo(TreeWidgetListSource::Of(tree_), "Songlist.mid");
    LetPreviewActivate();
    frmPrinting& window = SharedPrintState().Window();
    window.Command1_Click();
    ASSERT_FLOAT_EQ(SharedPrintState().zoomFactor, 0.37f);
    dialog_->pdfPath = dir_.filePath("zoomed.pdf");
    window.Command9_Click();
    EXPECT_EQ(PdfPages(dialog_->pdfPath), 3);
    EXPECT_FLOAT_EQ(SharedPrintState().zoomFactor, 0.37f);
    EXPECT_EQ(RowsOn(PdfPageText(dialog_->pdfPath, 1)).size(), 40u);
}

TEST_F(PdfPrint, PrintingWithoutPreviewGoesStraightToTheDialog) {
    const QString path = dir_.filePath("direct.pdf");
    dialog_->pdfPath = path;
    {
        OrvikLVprinterL p;
        p.SetmaxLinesLV(41);
        p.SetlvHeaders(true);
        p.SetTitle("Direct");
        p.Preview(false);
        p.PrintLVcontent(TreeWidgetListSource::Of(tree_));
    }
    LetPreviewActivate();
    EXPECT_EQ(dialog_->shown, 1);
    EXPECT_EQ(PdfPages(path), 3);
    EXPECT_FALSE(SharedPrintState().printWithoutPreview);
    EXPECT_FALSE(SharedPrintState().Window().isVisible());
}

TEST_F(PdfPrint, FortyThousandRowsPrintWithoutError) {
    QTreeWidget big;
    FillTree(big, 40000);
    const QString path = dir_.filePath("big.pdf");
    dialog_->pdfPath = path;
    dialog_->from = 999;
    dialog_->to = 1026;
    PrintAsTheViewsDo(TreeWidgetListSource::Of(big), "Big");
    LetPreviewActivate();
    frmPrinting& window = SharedPrintState().Window();
    EXPECT_EQ(window.HSC1()->maximum(), 1000);
    window.Command9_Click();
    ASSERT_EQ(PdfPages(path), 2);
    const std::vector<int> last = RowsOn(PdfPageText(path, 2));
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.front(), 39961);
    EXPECT_EQ(last.back(), 40000);
}

TEST_F(PdfPrint, CancelInTheDialogWritesNothingThoughThePreviewWasInactive) {
    const QString earlier = PrintToPdf("earlier.pdf");
    const QByteArray before = FileBytes(earlier);
    ASSERT_FALSE(before.isEmpty());
    QTreeWidget other;
    FillTree(other, 30);
    PrintAsTheViewsDo(TreeWidgetListSource::Of(other), "Other.mid");
    LetPreviewActivate();

    dialog_->confirm = false;
    dialog_->pdfPath = dir_.filePath("never.pdf");
    ClickPrintOnInactivePreview();
    LetPreviewActivate();
    EXPECT_EQ(dialog_->shown, 2);
    EXPECT_EQ(FileBytes(earlier), before);
    EXPECT_FALSE(QFile::exists(dialog_->pdfPath));
    EXPECT_TRUE(SharedPrintState().previewMode);
}

TEST_F(PdfPrint, AConfirmedDialogPrintsOnlyWhatAndWhereItSays) {
    const QString earlier = PrintToPdf("earlier.pdf");
    const QByteArray before = FileBytes(earlier);
    QTreeWidget other;
    FillTree(other, 81);
    PrintAsTheViewsDo(TreeWidgetListSource::Of(other), "Other.mid");
    LetPreviewActivate();

    const QString chosen = dir_.filePath("chosen.pdf");
    dialog_->pdfPath = chosen;
    dialog_->from = 2;
    dialog_->to = 2;
    ClickPrintOnInactivePreview();
    LetPreviewActivate();
    EXPECT_EQ(FileBytes(earlier), before);
    ASSERT_EQ(PdfPages(chosen), 1);
    EXPECT_EQ(RowsOn(PdfText(chosen)).front(), 41);
    EXPECT_TRUE(PdfText(chosen).contains("Other.mid"));
}

struct TallCase {
    const char* name;
    int32_t maxLines;
    int32_t orientation;
};

class TallPages : public PdfPrint, public ::testing::WithParamInterface<TallCase> {};

// More lines asked for than a sheet holds: the rows that do not fit go to
// the next page instead of off the sheet.
TEST_P(TallPages, PrintEveryRowOfFiveThousandOnce) {
    QTreeWidget big;
    FillTree(big, 5000);
    const QString pdf = PrintListToPdf("tall.pdf", TreeWidgetListSource::Of(big), GetParam().maxLines,
                                       GetParam().orientation);
    EXPECT_EQ(RowsOn(PdfText(pdf)), OneTo(5000));
    RunTool("pdftoppm", {"-png", "-r", "40", "-f", "1", "-l", "1", "-singlefile", pdf,
                         QString("lvprint_pdf_tall_%1").arg(GetParam().name)});
    const int pages = PdfPages(pdf);
    EXPECT_EQ(pages, SharedPrintState().Window().HSC1()->maximum());
    EXPECT_TRUE(PdfPageText(pdf, pages).contains("Row 5000"));
}

INSTANTIATE_TEST_SUITE_P(Printer, TallPages,
                         ::testing::Values(TallCase{"SixtyLinesOnLetter", 60, 1}, TallCase{"Landscape", 41, 2},
                                           TallCase{"OnePageAsked", 0, 1}),
                         [](const ::testing::TestParamInfo<TallCase>& info) { return std::string(info.param.name); });

TEST_F(PdfPrint, AListWiderThanTheSheetPrintsEveryColumn) {
    QTreeWidget wide;
    const QStringList headers = FillWide(wide);
    const QString pdf = PrintListToPdf("wide.pdf", TreeWidgetListSource::Of(wide), 41, 1);
    ASSERT_EQ(PdfPages(pdf), 3);
    const std::vector<PdfWord> words = PdfWords(pdf, 1);
    QStringList texts;
    for (const PdfWord& w : words) {
        texts << w.text;
        // Letter is 612 points wide.
        EXPECT_GE(w.xMin, 0.0) << w.text.toStdString();
        EXPECT_LE(w.xMax, 612.0) << w.text.toStdString();
    }
    for (const QString& header : headers) EXPECT_TRUE(texts.contains(header)) << header.toStdString();
    EXPECT_TRUE(texts.contains("Row")) << "first column";
    EXPECT_TRUE(texts.contains("Tail1")) << "last column";
    EXPECT_EQ(RowsOn(PdfText(pdf)), OneTo(81));

    // Pictures of the wide list's preview, normal and full-page view.
    LetPreviewActivate();
    frmPrinting& window = SharedPrintState().Window();
    EXPECT_GT(InkPixels(window.picPreview().Image()), 1000) << "the page is shown again after printing";
    ASSERT_TRUE(window.grab().save("lvprint_preview_wide.png"));
    window.Command1_Click();
    ASSERT_TRUE(window.grab().save("lvprint_preview_wide_fullpage.png"));
}

TEST_F(PdfPrint, FiveDigitNumbersStayInsideTheirNarrowColumn) {
    // The volume events' columns: "#" is 300 twips, room for four digits.
    QTreeWidget volume;
    const QStringList headers = {"#", "M:B:T", "Ch", "Voice", "Volume"};
    volume.setColumnCount(static_cast<int>(headers.size()));
    volume.setHeaderLabels(headers);
    const int widths[] = {20, 73, 40, 120, 60};
    for (int c = 0; c < headers.size(); ++c) volume.setColumnWidth(c, widths[c]);
    for (int r = 1; r <= 40; ++r)
        new QTreeWidgetItem(&volume, {QString::number(11950 + r), "42:02:240", "1", "Grand Piano", "100"});
    const QString pdf = PrintListToPdf("volume.pdf", TreeWidgetListSource::Of(volume), 41, 1);
    const std::vector<PdfWord> words = PdfWords(pdf, 1);
    int checked = 0;
    for (const PdfWord& number : words) {
        if (!QRegularExpression(R"(^119\d\d$)").match(number.text).hasMatch()) continue;
        for (const PdfWord& time : words) {
            if (time.text != "42:02:240" || std::abs(time.yMin - number.yMin) > 1) continue;
            // The time starts 0.05 inch (3.6 points) into its own cell: the
            // number ends before that cell begins.
            EXPECT_LE(number.xMax, time.xMin - 3.6 + 0.3) << number.text.toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 40);
    RunTool("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1", "-x", "0", "-y", "0", "-W", "850", "-H", "400",
                         "-singlefile", pdf, "lvprint_pdf_volume"});
}

// Where a picture of a printed page has ink: the outermost inked pixel
// columns and rows, and how many rows of ink the outermost columns hold.
struct InkFrame {
    int left = -1, right = -1, bottom = -1;
    int leftRun = 0, rightRun = 0;
};

InkFrame InkFrameOf(const QImage& page) {
    InkFrame f;
    const auto ink = [&](int x, int y) { return qGray(page.pixel(x, y)) < 160; };
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (ink(x, y)) {
                if (f.left < 0 || x < f.left) f.left = x;
                f.right = std::max(f.right, x);
                f.bottom = y;
            }
    if (f.left < 0) return f;
    for (int y = 0; y < page.height(); ++y) {
        if (ink(f.left, y)) ++f.leftRun;
        if (ink(f.right, y)) ++f.rightRun;
    }
    return f;
}

struct PaperCase {
    const char* name;
    bool wide;  // the widened six-column list, else 5,000 narrow rows
    int32_t maxLines;
    int32_t orientation;
    int from = 0, to = 0;  // the preview's pages chosen in the dialog; 0 for all
    int firstRow = 1, lastRow = 0;  // the rows they hold; 0 for the last row
};

class A4Paper : public PdfPrint, public ::testing::WithParamInterface<PaperCase> {};

// The dialog picks A4 while the preview shows a letter sheet: A4 is
// narrower than letter, and lower when turned. The printed table fits the
// paper all the same: every header and cell inside its printable area, the
// frame closed on the right, every row once and in order.
TEST_P(A4Paper, HoldsEveryColumnAndRowInsideItsPrintableArea) {
    const PaperCase& c = GetParam();
    QTreeWidget tree;
    QStringList headers = {"Position", "Event", "Value"};
    int rows = 5000;
    if (c.wide) {
        headers = FillWide(tree);
        rows = 81;
    } else {
        FillTree(tree, rows);
    }
    dialog_->paper = QPageSize::A4;
    const QString pdf = PrintListToPdf(QString("a4_%1.pdf").arg(c.name), TreeWidgetListSource::Of(tree), c.maxLines,
                                       c.orientation, c.from, c.to);
    EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains("(A4)")) << RunTool("pdfinfo", {pdf}).toStdString();

    // The printable area in points, as the printer lays out the page.
    const QRectF printable = SharedPrintState().Printer().QtPrinter()->pageLayout().paintRect(QPageLayout::Point);
    QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    if (c.orientation == kLandscape) a4.transpose();
    const std::vector<PdfSheet> sheets = PdfSheets(pdf);
    ASSERT_EQ(static_cast<int>(sheets.size()), PdfPages(pdf));
    constexpr double kSlack = 0.5;  // points: the rounding of the strips to hundredths of an inch
    int outside = 0;
    for (size_t page = 0; page < sheets.size(); ++page) {
        const PdfSheet& sheet = sheets[page];
        EXPECT_NEAR(sheet.width, a4.width(), 1) << "page " << page + 1;
        EXPECT_NEAR(sheet.height, a4.height(), 1) << "page " << page + 1;
        for (const PdfWord& w : sheet.words) {
            const bool inside = w.xMin >= printable.left() - kSlack && w.xMax <= printable.right() + kSlack &&
                                w.yMin >= printable.top() - kSlack && w.yMax <= printable.bottom() + kSlack;
            if (!inside && ++outside <= 5)
                ADD_FAILURE() << w.text.toStdString() << " on page " << page + 1 << " at " << w.xMin << "-" << w.xMax
                              << ", " << w.yMin << "-" << w.yMax << " outside " << printable.left() << "-"
                              << printable.right() << ", " << printable.top() << "-" << printable.bottom();
        }
    }
    EXPECT_EQ(outside, 0);
    ASSERT_FALSE(sheets.empty());
    QStringList first;
    for (const PdfWord& w : sheets.front().words) first << w.text;
    for (const QString& header : headers) EXPECT_TRUE(first.contains(header)) << header.toStdString();
    if (c.wide) {
        EXPECT_TRUE(first.contains("Tail1")) << "last column";
    }
    std::vector<int> expected;
    for (int r = c.firstRow; r <= (c.lastRow > 0 ? c.lastRow : rows); ++r) expected.push_back(r);
    EXPECT_EQ(RowsOn(PdfText(pdf)), expected);

    // A picture of the first sheet, kept in the build tree for a look. Cut,
    // the table would end in the stubs of its lines at the paper's edge;
    // whole, its right border is a line as tall as its left.
    const QString png = QString("lvprint_pdf_a4_%1").arg(c.name);
    RunTool("pdftoppm", {"-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf, png});
    const QImage picture(png + ".png");
    ASSERT_FALSE(picture.isNull());
    const InkFrame frame = InkFrameOf(picture);
    EXPECT_GT(frame.leftRun, 100);
    EXPECT_GE(frame.rightRun, frame.leftRun - 2);
    EXPECT_LE(frame.right, printable.right() + 1);
    EXPECT_LE(frame.bottom, printable.bottom() + 1);
}

INSTANTIATE_TEST_SUITE_P(Printer, A4Paper,
                         ::testing::Values(PaperCase{"WidePortrait", true, 41, kPortrait},
                                           PaperCase{"WideLandscape", true, 41, kLandscape},
                                           PaperCase{"FiveThousandRowsPortrait", false, 60, kPortrait},
                                           PaperCase{"FiveThousandRowsLandscape", false, 60, kLandscape},
                                           // The preview's landscape letter pages hold 33 rows each.
                                           PaperCase{"PagesTwoToThreeLandscape", false, 60, kLandscape, 2, 3, 34, 99}),
                         [](const ::testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.name); });

TEST_F(PdfPrint, BadArgumentsGiveNumberedErrorsAndTheNextJobPrints) {
    struct BadCall {
        const char* name;
        std::function<void(OrvikLVprinterL&)> call;
    };
    const BadCall calls[] = {
        {"no columns", [](OrvikLVprinterL& p) { p.PrintLVcontent(FakeList::Numbered(5, 0)); }},
        {"negative lines",
         [](OrvikLVprinterL& p) {
             p.SetmaxLinesLV(-5);
             p.PrintLVcontent(FakeList::Numbered(5));
         }},
    };
    for (const BadCall& bad : calls) {
        EXPECT_EQ(ErrorNumber([&] {
                      OrvikLVprinterL p;
                      p.SetlvHeaders(true);
                      p.Preview(true);
                      bad.call(p);
                  }),
                  kPrintSubscript)
            << bad.name;
        LetPreviewActivate();
        ExpectTheNextJobPrints(QString(bad.name) + ".pdf");
    }
}

TEST_F(PdfPrint, AFailedColumnWidthLeavesItsJobAndTheNextPrintable) {
    QStringList messages;
    SharedPrintState().notify = [&](const QString& text) { messages << text; };
    const QString pdf = dir_.filePath("after-width.pdf");
    dialog_->pdfPath = pdf;
    {
        OrvikLVprinterL p;
        p.SetmaxLinesLV(41);
        p.SetlvHeaders(true);
        p.Preview(true);
        const auto list = TreeWidgetListSource::Of(tree_);
        EXPECT_EQ(ErrorNumber([&] { p.changeColumnWidths(list, 9, 1.0f); }), kPrintSubscript);
        p.PrintLVcontent(list);
    }
    LetPreviewActivate();
    frmPrinting& window = SharedPrintState().Window();
    EXPECT_EQ(window.Label2()->text(), "Page 1 of 3");
    window.HSC1()->setValue(2);
    window.Command9_Click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(RowsOn(PdfText(pdf)), OneTo(81));
    ExpectTheNextJobPrints("next.pdf");
}

}  // namespace
}  // namespace orvik::test
