/*
 * Tests the colour helpers and InitColorScheme, which builds a ColorSet of menu colours from a
 * highlight style, a SystemColors table and an OsProfile. The arithmetic cases show each helper's
 * rounding and clamping. The scheme tests show that XP and Office2003 compute their own
 * backgrounds and highlights, while other styles keep the classic face grey. Text entries stay as
 * system-colour references with the 0x80 top byte.
 */
#include "ColorScheme.h"
#include "ColorUtils.h"
#include "SystemColors.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

TEST(MenuColorArithmetic, ScaleDarkenLightenBlend)
{
    struct Case {
        const char* name;
        OleColor actual;
        OleColor expected;
    };
    const Case cases[] = {
        {"darken classic grey", DarkenColor(Rgb(212, 208, 200)), Rgb(170, 166, 160)},
        {"lighten rounds 5.5 up and caps", ScaleColor(Rgb(5, 200, 250), 1.1f), Rgb(6, 220, 255)},
        {"blend factor above 1 gives the first", BlendColors(Rgb(10, 20, 30), Rgb(200, 100, 0), 1.7f), Rgb(10, 20, 30)},
        {"blend factor below 0 gives the second", BlendColors(Rgb(10, 20, 30), Rgb(200, 100, 0), -0.2f),
         Rgb(200, 100, 0)},
        {"mean of black and white rounds 127.5 to even", GetMeanColor(0, 0xFFFFFF), Rgb(128, 128, 128)},
        {"mean of 1 and 2 rounds 1.5 to even", GetMeanColor(1, 2), 2},
        {"mean ignores the top byte", GetMeanColor(static_cast<OleColor>(0x80000007), 0), 4},
        {"darken of black stays black", DarkenColor(0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

TEST(MenuColorArithmetic, DistanceAndTranslation)
{
    // The distance is the sum of the channel differences divided by 3 and truncated: 7 / 3 gives
    // 2, and 10 / 3 gives 3.
    EXPECT_EQ(ColorDistance(Rgb(0, 0, 0), Rgb(3, 3, 1)), 2);  // 7/3 = 2.33
    EXPECT_EQ(ColorDistance(Rgb(0, 0, 0), Rgb(3, 3, 3)), 3);
    EXPECT_EQ(ColorDistance(Rgb(10, 0, 0), Rgb(0, 0, 0)), 3);  // 3.33
    const SystemColors system = SystemColors::Classic();
    // TranslateColor resolves a system reference through the given table and passes a plain RGB
    // value through unchanged.
    EXPECT_EQ(TranslateColor(SystemColorRef(COLOR_BTNFACE), system), Rgb(212, 208, 200));
    EXPECT_EQ(TranslateColor(Rgb(1, 2, 3), system), Rgb(1, 2, 3));
}

TEST(MenuColorScheme, ClassicDesktopForEveryStyleButXpAndOffice)
{
    const SystemColors system = SystemColors::Classic();
    const ColorSet s = InitColorScheme(HorizontalLeftToRight, system, OsProfile{});
    EXPECT_EQ(At(s, ColorEntry::MenuBackground), Rgb(212, 208, 200));
    EXPECT_EQ(At(s, ColorEntry::BitmapBackground), Rgb(212, 208, 200));
    EXPECT_EQ(At(s, ColorEntry::MenuBarBackground), Rgb(212, 208, 200));
    // These entries are kept as references and resolved only when they are used.
    EXPECT_EQ(At(s, ColorEntry::TextColor), static_cast<OleColor>(0x80000007));
    EXPECT_EQ(At(s, ColorEntry::DisabledTextColor), static_cast<OleColor>(0x80000011));
    EXPECT_EQ(At(s, ColorEntry::HighlightedTextColor), static_cast<OleColor>(0x8000000E));
    EXPECT_EQ(At(s, ColorEntry::MenuHighlight), static_cast<OleColor>(0x8000000D));
    EXPECT_EQ(At(s, ColorEntry::MenuHighlightBorder), static_cast<OleColor>(0x80000010));
    EXPECT_EQ(At(s, ColorEntry::TootipBackground), static_cast<OleColor>(0x80000018));
    EXPECT_EQ(At(s, ColorEntry::TootipTextColor), static_cast<OleColor>(0x80000017));
}

TEST(MenuColorScheme, XpOnClassicGreyDesktop)
{
    const ColorSet s = InitColorScheme(XP, SystemColors::Classic(), OsProfile{});
    // XP gives a white menu, and its bitmap strip stays a reference to the button face colour.
    EXPECT_EQ(At(s, ColorEntry::MenuBackground), Rgb(255, 255, 255));
    EXPECT_EQ(At(s, ColorEntry::BitmapBackground), SystemColorRef(COLOR_BTNFACE));
    EXPECT_EQ(At(s, ColorEntry::MenuHighlight), Rgb(181, 190, 214));
    EXPECT_EQ(At(s, ColorEntry::MenuHighlightBorder), Rgb(8, 36, 107));
}

TEST(MenuColorScheme, Office2003QuarterMenuColourThreeQuartersWhite)
{
    const ColorSet s = InitColorScheme(Office2003, SystemColors::Classic(), OsProfile{});
    // The menu background mixes in white. Only the resulting value is checked here.
    EXPECT_EQ(At(s, ColorEntry::MenuBackground), Rgb(244, 244, 242));
    EXPECT_EQ(At(s, ColorEntry::HighlightedTextColor), static_cast<OleColor>(0x80000007));
    EXPECT_EQ(At(s, ColorEntry::BitmapBackground), Rgb(212, 208, 200));
    EXPECT_EQ(At(s, ColorEntry::MenuHighlight), Rgb(181, 190, 214));
}

TEST(MenuColorScheme, XpOnColouredDesktopDarkensTheStripAndMixesTheHighlight)
{
    SystemColors system = SystemColors::Classic();
    system.Set(COLOR_MENU, Rgb(240, 240, 240));
    system.Set(COLOR_HIGHLIGHT, Rgb(0, 120, 215));
    const ColorSet s = InitColorScheme(XP, system, OsProfile{});
    EXPECT_EQ(At(s, ColorEntry::MenuBackground), Rgb(240, 240, 240));
    // On a non-grey menu colour the strip is the darkened menu colour: 240 × 0.8 = 192.
    EXPECT_EQ(At(s, ColorEntry::BitmapBackground), Rgb(192, 192, 192));
    EXPECT_EQ(At(s, ColorEntry::MenuHighlightBorder), Rgb(0, 120, 215));
    // The highlight border takes the system highlight colour, and the fill is its mean with white.
    EXPECT_EQ(At(s, ColorEntry::MenuHighlight), GetMeanColor(Rgb(255, 255, 255), Rgb(0, 120, 215)));
}

TEST(MenuColorScheme, FlatMenusGiveTheMenuBarItsOwnColourOnlyAfterVersionFive)
{
    SystemColors system = SystemColors::Classic();
    system.Set(COLOR_MENUBAR, Rgb(236, 233, 216));
    // COLOR_MENUBAR is used only when the version is above 5.0 and the second profile field is
    // true. Version 5.0, or a false field, falls back to the classic grey.
    EXPECT_EQ(At(InitColorScheme(Plain, system, OsProfile{5.1, true, false}), ColorEntry::MenuBarBackground),
              Rgb(236, 233, 216));
    EXPECT_EQ(At(InitColorScheme(Plain, system, OsProfile{5.0, true, false}), ColorEntry::MenuBarBackground),
              Rgb(212, 208, 200));
    EXPECT_EQ(At(InitColorScheme(Plain, system, OsProfile{6.1, false, false}), ColorEntry::MenuBarBackground),
              Rgb(212, 208, 200));
}

}  // namespace
