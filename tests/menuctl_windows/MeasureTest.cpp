/*
 * Checks the sizes that MeasureMenuItem and GetPictureColumnWidth compute from the item
 * collection, PaintSettings and MenuMetrics. The fixture fixes a menu height of 18 and a check
 * width of 13 and sets the ambient font. Expected widths and heights come from QFontMetrics of the
 * test font at 96 dpi, so they follow the font in use rather than fixed numbers. Items are added
 * to the shared collection before measuring, because the picture column and popup widths depend on
 * other items of the same menu.
 */
#include "ItemMeasure.h"
#include "MenuTestSupport.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace torvane;

namespace {

class MenuMeasure : public ::testing::Test {
protected:
    MenuMeasure()
    {
        menutest::App();
        settings.ambientFont = QFont(QStringLiteral("DejaVu Sans"), 9);
        metrics.cyMenu = 18;
        metrics.cxMenuCheck = 13;
    }

    MenuItemPtr Add(const QString& text, int number)
    {
        auto item = menutest::PopupItem(text, &menu, number);
        items.Add(item);
        return item;
    }

    // Both helpers measure the test font converted at 96 dpi; TextShowMnemonic measures an
    // ampersand as a mnemonic marker rather than as a drawn character.
    int TextHeight() const { return QFontMetrics(menutest::TestFont()->ToQFont(96)).height(); }
    int TextWidth(const QString& text) const
    {
        return QFontMetrics(menutest::TestFont()->ToQFont(96))
            .size(Qt::TextSingleLine | Qt::TextShowMnemonic, text)
            .width();
    }

    PaintSettings settings;
    MenuMetrics metrics;
    MenuItemCollection items;
    QObject menu;
};

TEST_F(MenuMeasure, UnknownItemIsFourMenuHeightsWide)
{
    // With no item the size is four cyMenu by one cyMenu, 72 x 18; FlatWithShadow adds 2 to both,
    // giving 74 x 20.
    EXPECT_EQ(MeasureMenuItem(nullptr, items, settings, metrics), QSize(72, 18));
    settings.menuBorder = FlatWithShadow;
    EXPECT_EQ(MeasureMenuItem(nullptr, items, settings, metrics), QSize(74, 20));
}

TEST_F(MenuMeasure, SeparatorIsHalfAMenuHeight)
{
    const auto separator = Add(QString(), 1001);
    separator->SetIsSeparator(true);
    // cyMenu 19, 20 and 21 all give a separator 10 pixels high, while 23 gives 12; the width is
    // always 0.
    for (const auto& [cy, expected] : {std::pair{19, 10}, std::pair{20, 10}, std::pair{21, 10}, std::pair{23, 12}}) {
        metrics.cyMenu = cy;
        EXPECT_EQ(MeasureMenuItem(separator.get(), items, settings, metrics), QSize(0, expected)) << cy;
    }
}

TEST_F(MenuMeasure, PopupItemHeightAndWidthFromItsMenu)
{
    const auto open = Add(QStringLiteral("&Open...\tCtrl+O"), 1001);
    const auto exit = Add(QStringLiteral("E&xit"), 1002);
    open->SetPicture(menutest::SolidPicture(16, qRgb(255, 0, 0)));
    RemeasureItem(*exit, settings);
    const QSize size = MeasureMenuItem(open.get(), items, settings, metrics);
    // The height is the largest of cyMenu, the picture plus 4 and the text height plus 4; in the
    // width check below the picture column counts max(16 + 4, 18) = 20.
    EXPECT_EQ(size.height(), std::max({18, 16 + 4, TextHeight() + 4}));
    EXPECT_EQ(open->CaptionTextWidth(), TextWidth(QStringLiteral("&Open...")));
    // Widest caption + widest shortcut + picture column + check width.
    EXPECT_EQ(size.width(),
              TextWidth(QStringLiteral("&Open...")) + TextWidth(QStringLiteral("Ctrl+O")) + std::max(16 + 4, 18) + 13);
}

TEST_F(MenuMeasure, PictureColumn)
{
    const auto plain = Add(QStringLiteral("Plain"), 1001);
    // With no pictures or checks in the menu, the column is cyMenu wide.
    EXPECT_EQ(GetPictureColumnWidth(items, *plain, settings, metrics), 18) << "no pictures: the menu height";
    metrics.cyMenu = 8;
    plain->SetChecked(true);
    // With cyMenu lowered to 8, a checked item without a check picture gives 10 + 4 = 14.
    EXPECT_EQ(GetPictureColumnWidth(items, *plain, settings, metrics), 14) << "a bare check counts 10";
    settings.checkMark = menutest::SolidPicture(12, qRgb(0, 0, 0));
    // A 12-pixel check picture gives 12 + 4 = 16.
    EXPECT_EQ(GetPictureColumnWidth(items, *plain, settings, metrics), 16);
    const auto wide = Add(QStringLiteral("Wide"), 1002);
    wide->SetPicture(menutest::SolidPicture(24, qRgb(0, 0, 0)));
    // A 24-pixel picture on another item widens the column for plain as well, to 28.
    EXPECT_EQ(GetPictureColumnWidth(items, *plain, settings, metrics), 28);
}

TEST_F(MenuMeasure, MenuBarItemIsPicturePlusCaption)
{
    const auto file = Add(QStringLiteral("&File"), 1001);
    file->SetIsTopLevel(true);
    const int caption = TextWidth(QStringLiteral("&File"));
    EXPECT_EQ(MeasureMenuItem(file.get(), items, settings, metrics).width(), caption);
    file->SetPicture(menutest::SolidPicture(16, qRgb(0, 0, 0)));
    // A top-level item is only its caption wide; a 16-pixel picture adds its width plus 6.
    EXPECT_EQ(MeasureMenuItem(file.get(), items, settings, metrics).width(), 16 + caption + 6);
    EXPECT_EQ(MeasureMenuItem(file.get(), items, settings, metrics).height(), std::max({18, 20, TextHeight() + 4}));
}

TEST_F(MenuMeasure, HostSizeWinsAndTheShadowBorderAddsToIt)
{
    const auto first = Add(QStringLiteral("First"), 1001);
    const auto last = Add(QStringLiteral("Last"), 1002);
    last->SetIsLast(true);
    const ItemSizeHook hook = [](CMenuItem&, int& w, int& h) {
        w = 100;
        h = 40;
    };
    // The hook's 100 x 40 replaces the measured size; FlatWithShadow then adds 2 to the width of
    // every item and 2 to the height of the last one only.
    EXPECT_EQ(MeasureMenuItem(first.get(), items, settings, metrics, hook), QSize(100, 40));
    settings.menuBorder = FlatWithShadow;
    EXPECT_EQ(MeasureMenuItem(first.get(), items, settings, metrics, hook), QSize(102, 40));
    EXPECT_EQ(MeasureMenuItem(last.get(), items, settings, metrics, hook), QSize(102, 42));
}

TEST_F(MenuMeasure, MarkedUnicodeCaptionIsMeasuredAsTheTextItShows)
{
    QByteArray bytes("\xFF\xFE", 2);
    const QString text = QStringLiteral("Hello");
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // The marked bytes are handed over as a Latin-1 string with SetUnicode, and the measured width
    // must equal that of the plain text, so the marker is not measured.
    const auto item = Add(QString::fromLatin1(bytes), 1001);
    item->SetUnicode(true);
    RemeasureItem(*item, settings);
    EXPECT_EQ(item->CaptionTextWidth(), TextWidth(text));
}

}  // namespace
