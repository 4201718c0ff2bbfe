/*
 * Tests the Torvane control: its values after InitProperties, propertyChanged notifications, and
 * how Color chooses between the custom and scheme colour sets. It also checks validation of the
 * background picture, that fonts and image lists are held by pointer, and the Restore,
 * RefreshMenuBar and Redraw calls made on a recording host when Enabled or LockRefresh changes.
 * Finally it covers tooltip settings passed to an existing tooltip and the SetMenuItemSize event
 * used by MeasureItem.
 */
#include "ControlError.h"
#include "MenuTestSupport.h"
#include "Torvane.h"

#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

using namespace torvane;

namespace {

class MenuControl : public ::testing::Test {
protected:
    // The spy is created after the control, and InitProperties runs before the spy is cleared. Its
    // own notifications therefore never reach a test.
    MenuControl() : control(menutest::ClassicEnvironment(0x0407)), spy(&control, &Torvane::propertyChanged)
    {
        control.InitProperties();
        spy.clear();
    }

    // Notified returns the property names in signal order and empties the spy, so each check sees
    // only the changes since the last check.
    QStringList Notified()
    {
        QStringList names;
        for (const auto& args : spy) {
            names << args.at(0).toString();
        }
        spy.clear();
        return names;
    }

    Torvane control;
    QSignalSpy spy;
};

TEST_F(MenuControl, NewControlValues)
{
    EXPECT_TRUE(control.AutoShowHelp());
    EXPECT_EQ(control.HighlightStyle(), HorizontalLeftToRight);
    EXPECT_EQ(control.MenuBorder(), Normal);
    // The environment built with 0x0407 makes Language() report German.
    EXPECT_EQ(control.Language(), German) << "the user's language";
    EXPECT_EQ(control.TooltipInitialDelay(), -1);
    EXPECT_EQ(control.TooltipReshowDelay(), -1);
    EXPECT_EQ(control.TooltipAutopopDelay(), -1);
    EXPECT_TRUE(control.ShowTooltip());
    EXPECT_TRUE(control.Enabled());
    EXPECT_EQ(control.Version(), QStringLiteral("4.00.024"));
    EXPECT_EQ(control.BuiltinCheckMark(), nullptr) << "no resource library, no built-in check mark";
}

TEST_F(MenuControl, SettersActOnlyOnAChange)
{
    // The fixture already holds HorizontalLeftToRight, so this call causes no notification.
    control.SetHighlightStyle(HorizontalLeftToRight);
    EXPECT_TRUE(Notified().isEmpty());
    control.SetHighlightStyle(XP);
    EXPECT_EQ(Notified(), QStringList{QStringLiteral("HighlightStyle")});
    // Custom colours are off, so Color reads the XP scheme entry.
    EXPECT_EQ(control.Color(ColorEntry::MenuHighlight), Rgb(181, 190, 214)) << "custom colours are off";
    control.SetUseCustomColors(false);
    EXPECT_TRUE(Notified().isEmpty());

    control.SetAutoShowHelp(true);
    control.SetCheckMark(nullptr);
    // These two setters notify even when the value does not change.
    EXPECT_EQ(Notified(), (QStringList{QStringLiteral("AutoShowHelp"), QStringLiteral("CheckMark")}))
        << "these two notify even when unchanged";

    control.SetTootipStyle(5);
    EXPECT_EQ(control.TootipStyle(), 5) << "no range check";
    control.SetLockRefresh(true);
    control.SetMenuCaptionFont(menutest::TestFont());
    // SetLockRefresh and SetMenuCaptionFont send no propertyChanged at all.
    EXPECT_EQ(Notified(), QStringList{QStringLiteral("TootipStyle")});
}

TEST_F(MenuControl, ColourGetFollowsCustomAndSchemeSets)
{
    // Custom colours off: a custom red changes nothing that is read.
    control.SetColor(ColorEntry::MenuBackground, Rgb(255, 0, 0));
    // With custom colours off, the stored red is ignored by Color and by the background brush.
    EXPECT_EQ(control.Color(ColorEntry::MenuBackground), Rgb(212, 208, 200));
    EXPECT_EQ(*control.MenuBackgroundBrush(), Rgb(212, 208, 200));
    control.SetUseCustomColors(true);
    EXPECT_EQ(control.Color(ColorEntry::MenuBackground), Rgb(255, 0, 0));
    // kColorNotSet in the custom set falls back to the scheme colour.
    control.SetColor(ColorEntry::MenuBackground, kColorNotSet);
    EXPECT_EQ(control.Color(ColorEntry::MenuBackground), Rgb(212, 208, 200));
    // In user mode, system references are resolved to RGB. The design-time control below returns
    // the reference instead.
    EXPECT_EQ(control.Color(ColorEntry::TextColor), Rgb(0, 0, 0)) << "resolved at run time";

    auto design = menutest::ClassicEnvironment();
    design.userMode = false;
    Torvane atDesign(design);
    atDesign.InitProperties();
    EXPECT_EQ(atDesign.Color(ColorEntry::TextColor), SystemColorRef(COLOR_MENUTEXT)) << "a reference at design time";

    auto nt4 = menutest::ClassicEnvironment();
    nt4.os.legacyNt = true;
    Torvane old(nt4);
    old.InitProperties();
    old.SetUseCustomColors(true);
    old.SetColor(ColorEntry::MenuBarBackground, Rgb(9, 9, 9));
    // With legacyNt set, a custom menu bar colour is ignored and the classic grey remains.
    EXPECT_EQ(old.Color(ColorEntry::MenuBarBackground), Rgb(212, 208, 200));
}

TEST_F(MenuControl, MenuBarBrushGoesForNotSetAndTheMenuColour)
{
    // MenuBarBrush exists only for a real colour. kColorNotSet and the COLOR_MENU reference both
    // leave it empty.
    control.SetColor(ColorEntry::MenuBarBackground, Rgb(1, 2, 3));
    ASSERT_TRUE(control.MenuBarBrush().has_value());
    control.SetColor(ColorEntry::MenuBarBackground, kColorNotSet);
    EXPECT_FALSE(control.MenuBarBrush().has_value());
    control.SetColor(ColorEntry::MenuBarBackground, Rgb(1, 2, 3));
    control.SetColor(ColorEntry::MenuBarBackground, SystemColorRef(COLOR_MENU));
    EXPECT_FALSE(control.MenuBarBrush().has_value());
}

TEST_F(MenuControl, LanguageAutoStoresTheDetectedLanguage)
{
    control.SetLanguage(English);
    spy.clear();
    // Auto is replaced by the detected German. The second Auto differs from the stored German, so
    // it notifies again.
    control.SetLanguage(Auto);
    EXPECT_EQ(control.Language(), German);
    control.SetLanguage(Auto);
    EXPECT_EQ(Notified(), (QStringList{QStringLiteral("Language"), QStringLiteral("Language")}))
        << "Auto compares before it is replaced, so it detects again";
}

TEST_F(MenuControl, BadBackgroundPictureKeepsTheOneHeld)
{
    QImage tile(40, 30, QImage::Format_RGB32);
    tile.fill(qRgb(1, 2, 3));
    const PicturePtr good = BitmapToPicture(tile);
    control.SetBackgroundPicture(good);
    EXPECT_EQ(Notified(), QStringList{QStringLiteral("BackgroundPicture")});
    // The same PicturePtr again counts as no change.
    control.SetBackgroundPicture(good);
    EXPECT_TRUE(Notified().isEmpty()) << "the same picture object";
    EXPECT_EQ(control.CurrentPaintSettings().backgroundTile.size(), QSize(40, 30));

    const struct {
        PicturePtr picture;
        const char* description;
    } bad[] = {
        {MakePicture(PictureKind::Metafile, tile), "Invalid picture type"},
        {MakePicture(PictureKind::EnhancedMetafile, tile), "Invalid picture type"},
        {BitmapToPicture(QImage(0, 30, QImage::Format_RGB32)), "Invalid picture size"},
    };
    for (const auto& b : bad) {
        try {
            control.SetBackgroundPicture(b.picture);
            FAIL() << b.description;
        } catch (const ControlError& e) {
            EXPECT_EQ(e.Number(), -2147221504);
            EXPECT_EQ(e.Description(), QString::fromLatin1(b.description));
        }
        EXPECT_EQ(control.BackgroundPicture(), good);
        EXPECT_TRUE(Notified().isEmpty());
    }
    // A null picture clears the background tile and notifies.
    control.SetBackgroundPicture(nullptr);
    EXPECT_TRUE(control.CurrentPaintSettings().backgroundTile.isNull());
    EXPECT_EQ(Notified(), QStringList{QStringLiteral("BackgroundPicture")});
}

TEST_F(MenuControl, FontsAreHeldNotCopied)
{
    // With no font set, the getter returns the system menu font. Setting nullptr brings back that
    // same object.
    EXPECT_NE(control.GetMenuCaptionFont(), nullptr) << "the system menu font when none was given";
    FontObject* system = control.GetMenuCaptionFont();
    const FontPtr font = menutest::TestFont();
    control.SetMenuCaptionFont(font);
    // The getter returns the pointer that was passed in, not a copy.
    EXPECT_EQ(control.GetMenuCaptionFont(), font.get());
    control.SetMenuCaptionFont(nullptr);
    EXPECT_EQ(control.GetMenuCaptionFont(), system);
    QObject list;
    control.SetImageList(&list);
    EXPECT_EQ(control.GetImageList(), &list) << "any object is accepted";
}

TEST_F(MenuControl, EnabledOffRestoresTheHostThenTheRegisteredWindowsLastFirst)
{
    menutest::RecordingHost host;
    QWidget main;
    main.setObjectName(QStringLiteral("main"));
    QWidget first;
    first.setObjectName(QStringLiteral("first"));
    QWidget second;
    second.setObjectName(QStringLiteral("second"));
    control.SetHostServices(&host);
    control.SetHostWindow(&main);
    control.AddRegisteredWindow(&first);
    control.AddRegisteredWindow(&second);

    control.SetEnabled(false);
    // Disabling restores the host window first, then the registered windows in reverse
    // registration order.
    EXPECT_EQ(host.calls, (QStringList{"Restore main", "Restore second", "Restore first"}))
        << "no refresh rebuilds anything while disabled";
    host.calls.clear();
    control.SetEnabled(true);
    // Enabling refreshes the registered windows last first, then redraws the host window.
    EXPECT_EQ(host.calls, (QStringList{"RefreshMenuBar second", "RefreshMenuBar first", "Redraw main"}));

    host.calls.clear();
    control.SetLockRefresh(true);
    // While refresh is locked, a colour change makes no host call. Unlocking sends one Redraw.
    control.SetColor(ColorEntry::TextColor, Rgb(1, 1, 1));
    EXPECT_TRUE(host.calls.isEmpty()) << "refresh locked";
    control.SetLockRefresh(false);
    EXPECT_EQ(host.calls, QStringList{"Redraw main"});
}

TEST_F(MenuControl, TooltipSettingsReachAnExistingTooltipOnly)
{
    menutest::RecordingHost host;
    control.SetHostServices(&host);
    control.SetTooltipReshowDelay(200);
    // No tooltip exists yet, so nothing is passed on. Once host.tooltip is true, each setting
    // becomes one host call.
    EXPECT_TRUE(host.calls.isEmpty());
    host.tooltip = true;
    control.SetTooltipReshowDelay(300);
    control.SetTootipStyle(tnRectangle);
    control.SetShowTooltip(false);
    EXPECT_EQ(host.calls, (QStringList{"Delay 2 300", "Balloon 0", "TooltipActive 0"}));
}

TEST_F(MenuControl, MeasureRaisesSetMenuItemSize)
{
    QObject menu;
    const auto item = menutest::PopupItem(QStringLiteral("Open"), &menu);
    control.Items().Add(item);
    // The handler writes the size through its reference parameters, and MeasureItem returns that
    // size.
    QObject::connect(&control, &Torvane::SetMenuItemSize, [](CMenuItem*, int& w, int& h) {
        w = 123;
        h = 40;
    });
    EXPECT_EQ(control.MeasureItem(item.get()), QSize(123, 40));
    // A null item skips the event and falls back to 76 by 19.
    EXPECT_EQ(control.MeasureItem(nullptr), QSize(4 * 19, 19));
}

}  // namespace
