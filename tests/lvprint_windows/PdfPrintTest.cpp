// A list view printed through the preview window's print button into a PDF
// ("Print to File"), checked with poppler's pdfinfo and pdftotext.

#include <gtest/gtest.h>

#include <QProcess>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "LvprintFixtures.h"
#include "TreeWidgetListSource.h"
#include "frmPrinting.h"

namespace orvik::test {
namespace {

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& path) {
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Pages:\s+(\d+))").match(RunTool("pdfinfo", {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PdfPageText(const QString& path, int page) {
    return RunTool("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
}

void FillTree(QTreeWidget& tree, int rows) {
    tree.setColumnCount(3);
    tree.setHeaderLabels({"Position", "Event", "Value"});
    for (int c = 0; c < 3; ++c) tree.setColumnWidth(c, 120);
    for (int r = 1; r <= rows; ++r)
        new QTreeWidgetItem(&tree, {QString("Row %1").arg(r), QString("Note %1").arg(r), QString::number(r % 128)});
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
        const QString path = dir_.filePath(name);
        dialog_->pdfPath = path;
        dialog_->from = from;
        dialog_->to = to;
        PrintAsTheViewsDo(TreeWidgetListSource::Of(tree_), "Songlist.mid");
        LetPreviewActivate();
        SharedPrintState().Window().Command9_Click();
        return path;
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

}  // namespace
}  // namespace orvik::test
