// The views' way to print a list: one call applies their settings in the
// printer's order and opens the preview of the list.

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>

#include "frmPrinting.h"
#include "platform/windows/ListViewPrinting.h"
#include "LvprintFixtures.h"

namespace kantibo::test {
namespace {

TEST(ListViewPrinting, AppliesTheSettingsInOrderAndPreviewsTheList) {
    orvik::test::FreshState();
    QTreeWidget list;
    list.setHeaderLabels({"Part", "Voice"});
    for (int r = 1; r <= 81; ++r) new QTreeWidgetItem(&list, {QString("Part %1").arg(r), "Grand Piano"});
    ListPrintSettings settings;
    settings.title = "Style.sty";
    settings.grid = 0;

    EXPECT_FALSE(PrintListView(list, settings).has_value());

    const QStringList expected = {
        "FontName", "FontSize", "FontItalic", "maxLinesLV", "Orientation", "TitleFontName", "Title",
        "TitleFontBold", "TitleFontItalic", "TitleTop", "TitleFontSize", "lvHeaders", "HeaderFontBold",
        "HeaderFontItalic", "AlignHeaders", "Grid", "FontName", "FontBold", "FontItalic", "FontSize",
        "lineHeight", "cellTop", "cellLeft", "centerObjectHorizontal", "objectTop", "PageNumbering",
        "AlignPageNumbering", "PrintLVcontent"};
    orvik::PrintState& state = orvik::SharedPrintState();
    QStringList recorded;
    for (int c = 1; !state.commandMatrix.At(1, c).Empty(); ++c) recorded << state.commandMatrix.At(1, c).keyword;
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(orvik::ArgText(state.commandMatrix.At(1, 7).args[0]), "Style.sty");

    orvik::test::LetPreviewActivate();
    orvik::frmPrinting& window = state.Window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Print Preview");
    EXPECT_EQ(window.Label2()->text(), "Page 1 of 3");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ListViewPrinting, FailureMessagesNameTheNumberAndDescription) {
    const PrintFailure failure{482, "Printer error"};
    EXPECT_EQ(PrintFailureMessage(failure), "Error 482;Printer error");
    EXPECT_EQ(PrintFailureMessage(failure, "  Error "), "  Error 482;Printer error");
}

}  // namespace
}  // namespace kantibo::test
