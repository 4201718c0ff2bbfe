/*
 * Tests how the Torvane control writes its properties to a PropertyBag and reads them back: a
 * value is written only when it differs from what loading would give anyway (the default, the
 * colour scheme, the container's setting or the system colour), and reading restores the highlight
 * style before the colours so that unsaved colours follow the scheme. Each test builds a control
 * from a test environment, then either calls InitProperties and WriteProperties and inspects the
 * bag, or fills a bag by hand, calls ReadProperties and checks the getters. Entries that cannot be
 * read, or pictures of the wrong kind, are skipped without stopping the others.
 */
#include "MenuTestSupport.h"
#include "PropertyBag.h"
#include "Torvane.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

TEST(MenuSavedProperties, DefaultsWriteOnlyTheLanguage)
{
    Torvane control(menutest::ClassicEnvironment());
    // InitProperties sets the start-up defaults before anything is written.
    control.InitProperties();
    PropertyBag bag;
    control.WriteProperties(bag);
    // Even at its default the Language entry is always written, and it is the only entry.
    EXPECT_EQ(bag.Names(), QStringList{QStringLiteral("Language")});
    EXPECT_EQ(bag.Values().value(QStringLiteral("Language")).toInt(), English);
}

TEST(MenuSavedProperties, RoundTripWritesOnlyWhatDiffersAndReadsItBack)
{
    Torvane saved(menutest::ClassicEnvironment());
    saved.InitProperties();
    const PicturePtr check = menutest::SolidPicture(16, qRgb(0, 0, 0));
    saved.SetCheckMark(check);
    saved.SetHighlightStyle(XP);
    // Colours equal to the XP scheme are not saved and follow it on loading.
    for (int e = 0; e < kColorEntryCount; ++e) {
        saved.SetColor(static_cast<ColorEntry>(e), saved.SchemeColors()[static_cast<size_t>(e)]);
    }
    saved.SetMenuIconSet(tnOffice2003);
    saved.SetTooltipInitialDelay(500);
    saved.SetUseCustomColors(true);
    saved.SetColor(ColorEntry::MenuHighlight, Rgb(1, 2, 3));
    saved.SetShowTootipTitle(true);
    PropertyBag bag;
    saved.WriteProperties(bag);
    // The expected list fixes the write order; of all colours only MenuHighlight, which differs
    // from the scheme, appears.
    EXPECT_EQ(bag.Names(), (QStringList{"CheckMark", "HighlightStyle", "UseCustomColors", "MenuHighlight",
                                        "ShowTootipTitle", "Language", "TooltipInitialDelay", "MenuIconSet"}));

    menutest::RecordingHost host;
    host.tooltip = true;
    Torvane loaded(menutest::ClassicEnvironment());
    // The recording host logs the calls the control makes while loading, and tooltip = true lets
    // tooltip settings reach it.
    loaded.SetHostServices(&host);
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.CheckMark(), check);
    EXPECT_EQ(loaded.HighlightStyle(), XP);
    EXPECT_EQ(loaded.MenuIconSet(), tnOffice2003);
    EXPECT_EQ(loaded.TooltipInitialDelay(), 500);
    // The reshow delay was never set, so it loads as -1.
    EXPECT_EQ(loaded.TooltipReshowDelay(), -1);
    EXPECT_TRUE(loaded.ShowTootipTitle());
    EXPECT_EQ(loaded.Color(ColorEntry::MenuHighlight), Rgb(1, 2, 3));
    // MenuBackground was not saved: it is the XP scheme's white, because the
    // style is restored before the colours are read.
    EXPECT_EQ(loaded.Color(ColorEntry::MenuBackground), Rgb(255, 255, 255));
    // The loaded initial delay is passed to the host as "Delay 1 500".
    EXPECT_TRUE(host.calls.contains(QStringLiteral("Delay 1 500"))) << host.calls.join(QLatin1Char('\n')).toStdString();

    PropertyBag again;
    loaded.WriteProperties(again);
    // Writing the loaded control again must give exactly the bag it was loaded from.
    EXPECT_EQ(again.Values(), bag.Values());
}

TEST(MenuSavedProperties, SavedSetWithOnlyACheckMarkLoadsEverythingElseAtItsDefault)
{
    PropertyBag bag;
    const PicturePtr check = menutest::SolidPicture(16, qRgb(0, 0, 0));
    bag.WriteProperty(QStringLiteral("CheckMark"), QVariant::fromValue(check));
    bag.WriteProperty(QStringLiteral("Language"), 0);
    // Only the bag is read; nothing is initialised, so every getter below shows the value
    // ReadProperties gives a missing entry.
    Torvane control(menutest::ClassicEnvironment(0x0407));
    control.ReadProperties(bag);
    EXPECT_EQ(control.CheckMark(), check);
    // Both language getters end up English from the Language entry of 0.
    EXPECT_EQ(control.Language(), English);
    EXPECT_EQ(control.StatusBarLanguage(), English);
    EXPECT_TRUE(control.AutoShowHelp());
    // A missing HighlightStyle entry loads as 1, unlike the unreadable entry in the next test.
    EXPECT_EQ(control.HighlightStyle(), 1);
    EXPECT_EQ(control.MenuBorder(), 0);
    EXPECT_FALSE(control.UseCustomColors());
    EXPECT_FALSE(control.RightToLeft());
    EXPECT_TRUE(control.ShowTooltip());
    EXPECT_EQ(control.TooltipAutopopDelay(), -1);
    EXPECT_TRUE(control.Enabled());
    EXPECT_EQ(control.MenuIconSet(), 0);
    EXPECT_FALSE(control.Unicode());
}

TEST(MenuSavedProperties, UnreadableEntryIsSkipped)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("HighlightStyle"), QStringLiteral("abc"));
    bag.WriteProperty(QStringLiteral("MenuBorder"), 2);
    bag.WriteProperty(QStringLiteral("Language"), 0);
    Torvane control(menutest::ClassicEnvironment());
    control.ReadProperties(bag);
    // An entry that cannot be converted leaves the value the control had at construction (0), not
    // the load default of 1 used for a missing entry.
    EXPECT_EQ(control.HighlightStyle(), 0) << "keeps its start-up value";
    // Entries after a bad one are still read.
    EXPECT_EQ(control.MenuBorder(), 2);
}

TEST(MenuSavedProperties, BadBackgroundPictureIsPassedOver)
{
    PropertyBag bag;
    // A metafile picture is not accepted as a background picture.
    bag.WriteProperty(QStringLiteral("BackgroundPicture"),
                      QVariant::fromValue(MakePicture(PictureKind::Metafile, QImage(4, 4, QImage::Format_RGB32))));
    bag.WriteProperty(QStringLiteral("MenuIconSet"), 16);
    Torvane control(menutest::ClassicEnvironment());
    control.ReadProperties(bag);
    EXPECT_EQ(control.BackgroundPicture(), nullptr);
    // The entry after the rejected picture is still read.
    EXPECT_EQ(control.MenuIconSet(), 16);
}

TEST(MenuSavedProperties, RightToLeftFollowsTheContainer)
{
    const struct {
        bool value;
        bool container;
        bool written;
    } cases[] = {{true, false, true}, {true, true, false}, {false, true, true}};
    for (const auto& c : cases) {
        auto env = menutest::ClassicEnvironment();
        env.ambientRightToLeft = c.container;
        Torvane control(env);
        control.InitProperties();
        control.SetRightToLeft(c.value);
        PropertyBag bag;
        control.WriteProperties(bag);
        EXPECT_EQ(bag.Contains(QStringLiteral("RightToLeft")), c.written) << c.value << c.container;
    }
    auto env = menutest::ClassicEnvironment();
    env.ambientRightToLeft = true;
    Torvane loaded(env);
    // With an empty bag the control takes the container's right-to-left setting.
    loaded.ReadProperties(PropertyBag{});
    EXPECT_TRUE(loaded.RightToLeft());
}

TEST(MenuSavedProperties, MenuBarBrushOnlyForACustomColourOtherThanTheMenuColour)
{
    const struct {
        OleColor bar;
        bool brush;
    } cases[] = {{SystemColorRef(COLOR_MENU), false}, {Rgb(10, 20, 30), true}};
    for (const auto& c : cases) {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("UseCustomColors"), true);
        bag.WriteProperty(QStringLiteral("MenuBarBackground"), c.bar);
        Torvane control(menutest::ClassicEnvironment());
        control.ReadProperties(bag);
        EXPECT_EQ(control.MenuBarBrush().has_value(), c.brush) << c.bar;
        if (c.brush) {
            EXPECT_EQ(*control.MenuBarBrush(), c.bar);
        }
    }
}

TEST(MenuSavedProperties, TextColourEqualToTheSystemMenuTextIsNotWritten)
{
    Torvane control(menutest::ClassicEnvironment());
    control.InitProperties();
    // Setting the text colour to the system menu text colour counts as unchanged, so nothing is
    // written for it.
    control.SetColor(ColorEntry::TextColor, SystemColorRef(COLOR_MENUTEXT));
    PropertyBag bag;
    control.WriteProperties(bag);
    EXPECT_FALSE(bag.Contains(QStringLiteral("TextColor")));
}

}  // namespace
