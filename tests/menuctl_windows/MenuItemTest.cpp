/*
 * Tests for how menu items split menu text into caption, shortcut and access key, produce cleaned
 * captions, flag refresh, pass their language to their fonts, and are keyed by number in a
 * collection. Tests that build pictures or device fonts call menutest::App() first so that a
 * QApplication exists.
 */
#include "CMenuItem.h"
#include "CleanCaption.h"
#include "Languages.h"
#include "MenuItemCollection.h"
#include "MenuTestSupport.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

TEST(MenuItem, MenuTextSplitsCaptionShortcutAndAccessKey)
{
    const struct {
        const char* text;
        const char* caption;
        const char* shortcut;
        // The expected access key is the uppercase code of the character after a single &, as with
        // 88 for 'x' in "E&xit". It is 0 when there is no & or the & is last, and 38 (&) for
        // "a&&b".
        int key;
    } cases[] = {
        {"Save &As...\tCtrl+S", "Save &As...", "Ctrl+S", 65},
        {"Print", "Print", "", 0},
        {"Abc&", "Abc&", "", 0},
        {"a&&b", "a&&b", "", 38},
        {"A\tB\tC", "A", "B\tC", 0},
        {"E&xit", "E&xit", "", 88},
        {"&\xE9t\xE9", "&\xE9t\xE9", "", 0xC9},
    };
    // Each case uses a fresh item, and MenuText must give back the original text unchanged. Only
    // the first tab splits, so "A\tB\tC" keeps "B\tC" as its shortcut.
    for (const auto& c : cases) {
        CMenuItem item;
        item.SetMenuText(QString::fromLatin1(c.text));
        EXPECT_EQ(item.Caption(), QString::fromLatin1(c.caption)) << c.text;
        EXPECT_EQ(item.ShortcutText(), QString::fromLatin1(c.shortcut)) << c.text;
        EXPECT_EQ(item.AccessKeyCode(), c.key) << c.text;
        EXPECT_EQ(item.MenuText(), QString::fromLatin1(c.text));
    }
}

// Clean captions are uppercased with every & removed, including doubled ones. Text from the first
// tab on is dropped, and leading spaces are trimmed but trailing ones are kept, so "Save  \tX"
// gives "SAVE  ".
TEST(MenuItem, CleanCaptions)
{
    const struct {
        const char* caption;
        const char* clean;
    } cases[] = {
        {"Save &As...\tCtrl+S", "SAVE AS"},
        {"  E&xit", "EXIT"},
        {"Save  \tX", "SAVE  "},
        {"&&Fish && Chips", "FISH  CHIPS"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetCleanCaption(QString::fromLatin1(c.caption)), QString::fromLatin1(c.clean)) << c.caption;
    }
}

TEST(MenuItem, NewItemAndTooltipText)
{
    CMenuItem item;
    EXPECT_EQ(item.PictureBackColor(), Rgb(192, 192, 192));
    EXPECT_FALSE(item.NeedsRefresh());
    // The setter trims the surrounding spaces.
    item.SetTooltTipText(QStringLiteral("  Opens a file  "));
    EXPECT_EQ(item.TooltTipText(), QStringLiteral("Opens a file"));
}

TEST(MenuItem, RefreshIsNeededOnlyForRealChanges)
{
    menutest::App();
    CMenuItem item;
    const PicturePtr picture = menutest::SolidPicture(16, qRgb(255, 0, 0));
    item.SetPicture(picture);
    EXPECT_TRUE(item.NeedsRefresh());

    // Setters flag a refresh only when the value differs. A new item already has number 0 and the
    // grey back colour, so none of the next three calls flags one.
    item.SetNeedsRefresh(false);
    item.SetPicture(picture);
    item.SetPictureBackColor(Rgb(192, 192, 192));
    item.SetItemNumber(0);
    EXPECT_FALSE(item.NeedsRefresh()) << "the same picture, colour and number change nothing";

    item.SetPictureBackColor(Rgb(255, 0, 255));
    EXPECT_TRUE(item.NeedsRefresh());

    item.SetNeedsRefresh(false);
    item.SetItemNumber(1001);
    EXPECT_TRUE(item.NeedsRefresh());

    const FontPtr font = menutest::TestFont();
    item.SetCaptionFont(font);
    item.SetNeedsRefresh(false);
    // The item follows changes made directly to its shared font object, not only to its setters.
    item.CaptionFont()->SetBold(true);
    EXPECT_TRUE(item.NeedsRefresh()) << "a change of the shared font object";
    EXPECT_EQ(item.CaptionFont(), font.get());
}

TEST(MenuItem, LanguageGivesTheFontsItsCharacterSet)
{
    CMenuItem item;
    // The language is kept and applied to fonts assigned later, which is why the shortcut font
    // gets charset 128. A later SetLanguage updates both fonts at once.
    item.SetLanguage(Japanese);  // no fonts: only stored
    EXPECT_EQ(item.Language(), Japanese);
    const FontPtr font = menutest::TestFont();
    item.SetShortcutFont(font);
    EXPECT_EQ(font->Charset(), 128);
    const FontPtr caption = menutest::TestFont();
    item.SetCaptionFont(caption);
    item.SetLanguage(Russian);
    EXPECT_EQ(caption->Charset(), 204);
    EXPECT_EQ(font->Charset(), 204);
}

TEST(MenuItem, CollectionKeysItemsByNumberAndReplacesInPlace)
{
    MenuItemCollection items;
    auto a = std::make_shared<CMenuItem>();
    a->SetItemNumber(1001);
    auto b = std::make_shared<CMenuItem>();
    b->SetItemNumber(1002);
    items.Add(a);
    items.Add(b);
    EXPECT_EQ(items.FindMenuItem(QStringLiteral("MENU_1002")), b);
    EXPECT_EQ(items.FindMenuItem(7), nullptr);
    auto replacement = std::make_shared<CMenuItem>();
    replacement->SetItemNumber(1001);
    // An item whose number is already present replaces the old one in its position, so the count
    // stays 2.
    items.Add(replacement);
    EXPECT_EQ(items.Count(), 2u);
    EXPECT_EQ(items.Items().front(), replacement);
}

TEST(MenuItem, DeviceFontKeepsThirtyOneCharactersOfItsNameAndSizesInPixels)
{
    menutest::App();
    FontObject font(QString(40, QLatin1Char('x')), 9);
    const QFont device = font.ToQFont(96);
    EXPECT_EQ(device.family(), QString(31, QLatin1Char('x')));
    // At 96 dpi, 9 points becomes 9 × 96 / 72 = 12 pixels.
    EXPECT_EQ(device.pixelSize(), 12);
    font.SetBold(true);
    EXPECT_EQ(font.Weight(), 700);
    FontObject copy;
    copy.CopyFrom(font);
    EXPECT_TRUE(copy.SameAttributes(font));
}

}  // namespace
