/*
 * Renders single menu items offscreen through the control's PaintItem and checks pixels of the
 * resulting images. The checks cover the highlight of each style, embossed disabled text,
 * right-to-left mirroring, the host's paint hooks and their stages, separators, the picture
 * column, disabled pictures, background pictures and the submenu arrow. The MenuItemPainting
 * fixture builds a control from the classic test environment, asks it for the geometry of an item
 * at a given size, marks the geometry selected or not and paints. Each test then reads colours
 * back with Pixel, CountColour, CountNear or InkBox. Tests that loop over styles or colours clear
 * and refill the item collection, or remeasure the item, before each paint.
 */
#include "Canvas.h"
#include "ColorUtils.h"
#include "HighlightFill.h"
#include "ItemMeasure.h"
#include "ItemPainter.h"
#include "MenuTestSupport.h"
#include "Torvane.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

class MenuItemPainting : public ::testing::Test {
protected:
    // InitProperties runs in the constructor, so every test starts with the control's properties
    // initialised before anything is painted.
    MenuItemPainting() : control(menutest::ClassicEnvironment()) { control.InitProperties(); }

    // GeometryFor lays the item out for cx by cy pixels, and selected is set on that geometry
    // afterwards, so a selected and an unselected paint share the same layout.
    QImage Paint(CMenuItem& item, bool selected, int cx = 160, int cy = 22)
    {
        ItemGeometry g = control.GeometryFor(item, cx, cy);
        g.selected = selected;
        return control.PaintItem(item, g);
    }

    // Converts the QRgb to an OleColor so it compares directly with the colours held in
    // PaintSettings.
    OleColor Pixel(const QImage& image, int x, int y) { return FromQRgb(image.pixel(x, y)); }

    // QRect's top..bottom and left..right are inclusive, so every pixel of area is visited; a 16 x
    // 22 rect checks 352 pixels, each counted only when exactly equal to color.
    int CountColour(const QImage& image, OleColor color, const QRect& area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                n += Pixel(image, x, y) == color ? 1 : 0;
            }
        }
        return n;
    }

    Torvane control;
    // Only passed to PopupItem as the owner of the items the tests create.
    QObject menu;
};

// The highlight of a selected item in every style, at a pixel whose blend
// factor the style fixes: the scheme's MenuHighlight towards MenuBackground.
TEST_F(MenuItemPainting, HighlightPixelOfEveryStyleIsItsSchemeColour)
{
    // 100 columns: the horizontal bands are three columns wide, the first
    // with t = 0.97. XP and Office 2003 cover the picture strip too.
    const int cx = 100;
    // w is the width over which horizontal bands are counted; with cx 100 the first three-column
    // band gives t = 97 / 100 = 0.97.
    const int cy = 22;
    const int w = cx;
    struct Case {
        int style;
        QPoint pixel;
        float t;  // 1: the highlight colour itself
    };
    // Vertical styles count over cy rows, so their end rows expect t = 21 / 22; VerticalCenter
    // blends over half the height, giving 10 / 11 at row 10, and HorizontalCenter gives 49 / 50 at
    // column 49; Plain, Diagonal, Radial and XP expect the pure highlight at their chosen pixels.
    const Case cases[] = {
        {Plain, {80, 10}, 1.0f},
        {HorizontalLeftToRight, {0, 10}, static_cast<float>(w - 3) / w},
        {HorizontalRightToLeft, {cx - 1, 10}, static_cast<float>(w - 3) / w},
        {HorizontalCenter, {cx / 2 - 1, 10}, 49.0f / 50.0f},
        {VerticalTopToBottom, {80, 0}, (cy - 1.0f) / cy},
        {VerticalBottomToTop, {80, cy - 2}, (cy - 1.0f) / cy},
        {VerticalCenter, {80, cy / 2 - 1}, (11.0f - 1) / 11.0f},
        {Diagonal, {0, 0}, 1.0f},
        {Radial, {cx / 2, cy / 2}, 1.0f},
        {XP, {5, 10}, 1.0f},
        {Office2003, {80, cy - 2}, (cy - 1.0f) / cy},
    };
    for (const Case& c : cases) {
        // Each round sets the style and then empties the collection and adds a fresh item, so the
        // collection holds only the item being painted.
        control.SetHighlightStyle(c.style);
        const auto item = menutest::PopupItem(QStringLiteral("Play"), &menu);
        control.Items().Clear();
        control.Items().Add(item);
        const QImage image = Paint(*item, true, cx, cy);
        const PaintSettings s = control.CurrentPaintSettings();
        // Before the blend is checked, the painted highlight must be the scheme's MenuHighlight
        // entry translated against the classic system colours.
        EXPECT_EQ(s.colors.menuHighlight,
                  TranslateColor(At(control.SchemeColors(), ColorEntry::MenuHighlight), SystemColors::Classic()));
        // GradientColor goes from menuHighlight toward menuBackground by t, so a row with t = 1
        // expects menuHighlight itself.
        const OleColor expected = GradientColor(s.colors.menuHighlight, s.colors.menuBackground, c.t);
        EXPECT_EQ(Pixel(image, c.pixel.x(), c.pixel.y()), expected) << HighlightName(c.style);
        // These two styles also frame the highlight, so both edge columns at row 5 must be
        // menuHighlightBorder.
        if (c.style == XP || c.style == Office2003) {
            EXPECT_EQ(Pixel(image, 0, 5), s.colors.menuHighlightBorder) << "frame of " << HighlightName(c.style);
            EXPECT_EQ(Pixel(image, cx - 1, 5), s.colors.menuHighlightBorder) << "frame of " << HighlightName(c.style);
        }
    }
}

TEST_F(MenuItemPainting, UnselectedItemHasNoHighlight)
{
    const auto item = menutest::PopupItem(QStringLiteral("Play"), &menu);
    control.Items().Add(item);
    const QImage image = Paint(*item, false);
    // Column 150 of the 160-pixel item lies past the short caption and must keep the plain menu
    // background when the item is not selected.
    EXPECT_EQ(Pixel(image, 150, 2), control.CurrentPaintSettings().colors.menuBackground);
}

// Text is antialiased: count pixels near a colour rather than equal to it.
int CountNear(const QImage& image, OleColor color, const QRect& area, int tolerance)
{
    int r, g, b;
    // The target channels are split once; a pixel then counts when the sum of its three channel
    // differences is at most tolerance, so with 30 a pixel 10 off in each channel counts and one
    // 11 off in each does not.
    SplitRGB(color, r, g, b);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += (std::abs(qRed(p) - r) + std::abs(qGreen(p) - g) + std::abs(qBlue(p) - b) <= tolerance) ? 1 : 0;
        }
    }
    return n;
}

TEST_F(MenuItemPainting, DisabledTextIsEmbossedExceptUnderXpAndOffice)
{
    // embossed says whether the style must draw the shadow copy of disabled text.
    const struct {
        int style;
        bool embossed;
    } cases[] = {{Plain, true}, {HorizontalLeftToRight, true}, {XP, false}, {Office2003, false}};
    // A red shadow colour, to tell the shadow from the text and background.
    control.SetUseCustomColors(true);
    // The emboss shadow is expected in HighlightedTextColor, so making that entry pure red lets
    // red pixels be attributed to the shadow alone.
    control.SetColor(ColorEntry::HighlightedTextColor, Rgb(255, 0, 0));
    for (const auto& c : cases) {
        control.SetHighlightStyle(c.style);
        const auto item = menutest::PopupItem(QStringLiteral("WWW"), &menu);
        item->SetDisabled(true);
        control.Items().Clear();
        control.Items().Add(item);
        const QImage image = Paint(*item, false);
        const PaintSettings s = control.CurrentPaintSettings();
        // Columns 25 to 84 over all 22 rows are the region searched for the caption.
        const QRect text(25, 0, 60, 22);
        // More than 10 pixels within 30 of disabledTextColor show that the caption itself was
        // drawn, whatever the style.
        EXPECT_GT(CountNear(image, s.colors.disabledTextColor, text, 30), 10) << HighlightName(c.style);
        int reddish = 0;
        for (int y = text.top(); y <= text.bottom(); ++y) {
            for (int x = text.left(); x <= text.right(); ++x) {
                // A pixel counts as reddish when red exceeds green by more than 60: (200, 100,
                // 100) counts, while (150, 120, 120) does not.
                reddish += qRed(image.pixel(x, y)) - qGreen(image.pixel(x, y)) > 60 ? 1 : 0;
            }
        }
        // Embossing styles must show more than 10 reddish pixels; the XP and Office2003 styles
        // must show none.
        if (c.embossed) {
            EXPECT_GT(reddish, 10) << HighlightName(c.style);
        } else {
            EXPECT_EQ(reddish, 0) << HighlightName(c.style);
        }
    }
}

// Bounding box of the pixels that are neither of two colours.
QRect InkBox(const QImage& image, OleColor a, OleColor b, int top = 0, int bottom = -1)
{
    // A default QRect is invalid, and uniting it with each 1 x 1 rect grows it to the bounding
    // box; if every pixel is a or b it stays invalid, which callers test with isValid.
    QRect box;
    // A negative bottom stands for the last row, so the default scans from top to the bottom of
    // the image.
    bottom = bottom < 0 ? image.height() - 1 : bottom;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const OleColor c = FromQRgb(image.pixel(x, y));
            if (c != a && c != b) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST_F(MenuItemPainting, RightToLeftItemMirrors)
{
    control.SetHighlightStyle(Plain);
    const auto item = menutest::PopupItem(QStringLiteral("Open\tCtrl+O"), &menu);
    item->SetPicture(menutest::SolidPicture(16, qRgb(255, 0, 0)));
    control.Items().Add(item);
    // RemeasureItem refreshes the item's measured widths before GeometryFor, so picW and checkW
    // reflect the picture and the shortcut.
    RemeasureItem(*item, control.CurrentPaintSettings());
    const PaintSettings s = control.CurrentPaintSettings();
    const int cx = 200;
    const ItemGeometry g = control.GeometryFor(*item, cx, 22);
    const int picW = g.picW;

    // The same item is painted twice at 200 pixels, the second time after SetRightToLeft, so the
    // two images differ only in direction.
    const QImage ltr = Paint(*item, false, cx);
    control.SetRightToLeft(true);
    const QImage rtl = Paint(*item, false, cx);

    // Collects the columns of row 11 that hold exactly the picture's red; the 16-pixel picture,
    // placed from row 3, crosses that row.
    const std::vector<int> ltrRed = [&] {
        std::vector<int> xs;
        for (int x = 0; x < cx; ++x)
            if (ltr.pixel(x, 11) == qRgb(255, 0, 0))
                xs.push_back(x);
        return xs;
    }();
    const std::vector<int> rtlRed = [&] {
        std::vector<int> xs;
        for (int x = 0; x < cx; ++x)
            if (rtl.pixel(x, 11) == qRgb(255, 0, 0))
                xs.push_back(x);
        return xs;
    }();
    ASSERT_FALSE(ltrRed.empty());
    ASSERT_FALSE(rtlRed.empty());
    // Left to right the picture must end before picW; right to left it must start at or after 200
    // - picW, inside the mirrored strip.
    EXPECT_LT(ltrRed.back(), picW);
    EXPECT_GE(rtlRed.front(), cx - picW);

    // Text: caption right of the strip left to right; right-aligned before
    // it right to left, with the shortcut moved to the left edge.
    const QRect ltrText =
        InkBox(ltr.copy(picW + 1, 0, cx - picW - 1, 22), s.colors.menuBackground, s.colors.menuBackground);
    // The left-to-right box is measured in a copy starting at picW + 1, so that offset is added
    // back below; passing menuBackground twice makes every other pixel ink.
    const QRect rtlText = InkBox(rtl.copy(0, 0, cx - picW - 1, 22), s.colors.menuBackground, s.colors.menuBackground);
    ASSERT_TRUE(ltrText.isValid());
    ASSERT_TRUE(rtlText.isValid());
    // The caption must start at column picW + 6 or later, and mirrored it must end at cx - (picW +
    // 6) or earlier.
    EXPECT_GE(ltrText.left() + picW + 1, picW + 6);
    EXPECT_LE(rtlText.right(), cx - (picW + 6));
    // The leftmost ink right to left belongs to the shortcut, which must start within checkW + 2
    // of the left edge.
    EXPECT_LE(rtlText.left(), g.checkW + 2) << "the shortcut starts at the check width";
}

TEST_F(MenuItemPainting, HostHooksSeeTheStagesTheRulesAllow)
{
    QStringList stages;
    bool takeItem = false;
    bool stopAt = false;
    int stopStage = -1;
    // DrawMenuItem logs "Draw" and hands the whole item to the host when takeItem is set;
    // DrawMenuItemEx logs each stage number and clears doDefault when stopAt is set and the stage
    // matches.
    QObject::connect(&control, &Torvane::DrawMenuItem, [&](CMenuItem*, QPainter*, bool, int, int, bool& userDrawn) {
        stages << QStringLiteral("Draw");
        userDrawn = takeItem;
    });
    QObject::connect(&control, &Torvane::DrawMenuItemEx,
                     [&](CMenuItem*, QPainter*, bool, int, int, int stage, bool& doDefault) {
                         stages << QString::number(stage);
                         if (stopAt && stage == stopStage)
                             doDefault = false;
                     });
    // Repaints the item selected and returns the log joined by spaces, for example "Draw 0 1 2"
    // for the hook followed by three stages.
    auto run = [&](CMenuItem& item) {
        stages.clear();
        Paint(item, true);
        return stages.join(QLatin1Char(' '));
    };
    const auto item = menutest::PopupItem(QStringLiteral("Play"), &menu);
    control.Items().Add(item);
    // By default the hook is followed by stages 0, 1 and 2; once the host sets userDrawn, no stage
    // follows.
    EXPECT_EQ(run(*item), QStringLiteral("Draw 0 1 2"));
    takeItem = true;
    EXPECT_EQ(run(*item), QStringLiteral("Draw"));
    takeItem = false;
    stopAt = true;
    stopStage = tnPreErase;
    // Clearing doDefault at a stage ends the sequence after it: tnPreErase leaves only stage 0,
    // tnPostErase stages 0 and 1.
    EXPECT_EQ(run(*item), QStringLiteral("Draw 0"));
    stopStage = tnPostErase;
    EXPECT_EQ(run(*item), QStringLiteral("Draw 0 1"));

    stopAt = false;
    const auto separator = menutest::PopupItem(QString(), &menu, 1002);
    separator->SetIsSeparator(true);
    // A separator reports only stage 0 even when no stage asks to stop.
    EXPECT_EQ(run(*separator), QStringLiteral("Draw 0"));

    const auto bar = menutest::PopupItem(QStringLiteral("&File"), &menu, 1003);
    bar->SetIsTopLevel(true);
    stopAt = true;
    stopStage = tnPreErase;
    // The stop at tnPreErase is in force here, yet the top-level item still reports all three
    // stages.
    EXPECT_EQ(run(*bar), QStringLiteral("Draw 0 1 2")) << "a menu-bar item always gets the three stages";
}

TEST_F(MenuItemPainting, UserDrawnItemShowsWhatTheHostPainted)
{
    QObject::connect(&control, &Torvane::DrawMenuItem,
                     [](CMenuItem*, QPainter* dc, bool, int cx, int cy, bool& userDrawn) {
                         dc->fillRect(0, 0, cx, cy, QColor(1, 2, 3));
                         userDrawn = true;
                     });
    const auto item = menutest::PopupItem(QStringLiteral("Play"), &menu);
    const QImage image = Paint(*item, true);
    // The host filled the whole item with (1, 2, 3) and claimed it, and the centre pixel must keep
    // that colour.
    EXPECT_EQ(image.pixel(80, 10), qRgb(1, 2, 3));
}

TEST_F(MenuItemPainting, SelectedSeparatorGetsNoHighlight)
{
    const auto separator = menutest::PopupItem(QString(), &menu);
    separator->SetIsSeparator(true);
    control.Items().Add(separator);
    // A separator only 9 pixels high, painted selected, must contain no pixel of menuHighlight
    // anywhere.
    const QImage image = Paint(*separator, true, 160, 9);
    const OleColor highlight = control.CurrentPaintSettings().colors.menuHighlight;
    EXPECT_EQ(CountColour(image, highlight, image.rect()), 0);
}

TEST_F(MenuItemPainting, PlainHighlightStartsAfterThePictureColumnUnlessOverBitmap)
{
    control.SetHighlightStyle(Plain);
    const auto item = menutest::PopupItem(QStringLiteral("Open"), &menu);
    item->SetPicture(menutest::SolidPicture(16, qRgb(255, 0, 0)));
    item->SetChecked(true);
    control.Items().Add(item);
    const PaintSettings s = control.CurrentPaintSettings();
    const int picW = control.GeometryFor(*item, 160, 22).picW;
    QImage image = Paint(*item, true);
    // With a checked item that has a picture, the plain highlight leaves out the picture column
    // and one column more: picW + 1 is not highlight, picW + 2 is.
    EXPECT_NE(Pixel(image, picW + 1, 10), s.colors.menuHighlight);
    EXPECT_EQ(Pixel(image, picW + 2, 10), s.colors.menuHighlight);
    EXPECT_EQ(Pixel(image, 0, 10), s.system.Get(COLOR_BTNHIGHLIGHT)) << "the raised edge of the checked cell";

    // With tnAlways the highlight starts at column 0 over the picture column, and the checked cell
    // keeps an outline in menuHighlightBorder at column 1.
    control.SetHighlightOverBitmap(tnAlways);
    image = Paint(*item, true);
    EXPECT_EQ(Pixel(image, 0, 10), s.colors.menuHighlight);
    EXPECT_EQ(Pixel(image, 1, 10), s.colors.menuHighlightBorder) << "the thin outline of the checked cell";
}

TEST_F(MenuItemPainting, DisabledBitmapPictureIsShadedButKeepsItsTransparentColour)
{
    const auto item = menutest::PopupItem(QStringLiteral("Open"), &menu);
    item->SetPicture(menutest::SolidPicture(16, qRgb(0, 0, 0)));
    item->SetDisabled(true);
    control.Items().Add(item);
    const QImage image = Paint(*item, false);
    const int picW = control.GeometryFor(*item, 160, 22).picW;
    // The 16-pixel picture is centred in its column; with picW 24, for instance, x = (24 - 16 + 1)
    // / 2 = 4.
    const int x = (picW - 16 + 1) / 2;
    // Row 3 centres the 16-pixel picture in the 22-pixel item: (22 - 16) / 2 = 3.
    const int y = 3;
    EXPECT_EQ(image.pixel(x + 8, y + 8), qRgb(101, 101, 101));
    // The picture's corner pixel must show bitmapBackground rather than a shade of the picture's
    // black.
    EXPECT_EQ(FromQRgb(image.pixel(x, y)), control.CurrentPaintSettings().colors.bitmapBackground);
}

TEST_F(MenuItemPainting, TextOverBackgroundPictureInvertsIt)
{
    // A uniform 8 x 8 tile, set as the menu's background picture, so every background pixel has a
    // known colour.
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(qRgb(200, 100, 50));
    control.SetBackgroundPicture(BitmapToPicture(tile));
    const auto item = menutest::PopupItem(QStringLiteral("MMMM"), &menu);
    control.Items().Add(item);
    const QImage image = Paint(*item, false);
    // (55, 155, 205) is 255 minus each channel of the tile (200, 100, 50); away from the text,
    // pixel (150, 1) keeps the tile colour.
    EXPECT_GT(CountNear(image, Rgb(55, 155, 205), image.rect(), 60), 10) << "white text inverts the picture";
    EXPECT_EQ(image.pixel(150, 1), qRgb(200, 100, 50));
}

// The arrow of an item that opens a submenu: at the far end in the text
// colour, at the near end pointing back from right to left, and drawn also
// over an item the host paints itself.
TEST_F(MenuItemPainting, SubmenuArrowSitsAtTheFarEndAndFollowsTheDirection)
{
    control.SetHighlightStyle(Plain);
    const auto item = menutest::PopupItem(QStringLiteral("Setup"), &menu);
    control.Items().Add(item);
    RemeasureItem(*item, control.CurrentPaintSettings());
    const int cx = 160;
    const int cy = 22;
    const OleColor text = control.CurrentPaintSettings().colors.textColor;
    // Both ends are 16 columns wide over the whole height; the arrow is searched only there.
    const QRect farEnd(cx - 16, 0, 16, cy);
    const QRect nearEnd(0, 0, 16, cy);
    // Lays the item out and then sets subMenu on the geometry, so two paints differ only by the
    // arrow.
    const auto paint = [&](bool subMenu) {
        ItemGeometry g = control.GeometryFor(*item, cx, cy);
        g.subMenu = subMenu;
        return control.PaintItem(*item, g);
    };
    // Without subMenu the far end holds no text-coloured pixel, so the 16 found next all belong to
    // the arrow.
    EXPECT_EQ(CountColour(paint(false), text, farEnd), 0);
    const QImage arrow = paint(true);
    EXPECT_EQ(CountColour(arrow, text, farEnd), 16) << "a solid triangle of 4 + 3 + 3 + 2 + 2 + 1 + 1 pixels";
    // Its widest column is the one nearest the text: it points away.
    int tip = -1;
    // Keeps the last column on the middle row that holds text colour, the rightmost arrow column,
    // which the next checks treat as the tip.
    for (int x = farEnd.left(); x <= farEnd.right(); ++x)
        if (Pixel(arrow, x, cy / 2) == text)
            tip = x;
    EXPECT_NE(Pixel(arrow, tip, cy / 2 - 1), text) << "the tip is one pixel high";
    // Three columns back and three rows up from the tip is still arrow, so the base column spans
    // seven rows.
    EXPECT_EQ(Pixel(arrow, tip - 3, cy / 2 - 3), text) << "the base is seven";

    // Right to left the same 16 pixels move to the near end and none remain at the far end.
    control.SetRightToLeft(true);
    const QImage mirrored = paint(true);
    EXPECT_EQ(CountColour(mirrored, text, nearEnd), 16);
    EXPECT_EQ(CountColour(mirrored, text, farEnd), 0);

    // The host paints the whole item white and claims it, and the control, still right to left,
    // must draw the arrow's 16 pixels at the near end anyway.
    QObject::connect(&control, &Torvane::DrawMenuItem,
            [](CMenuItem*, QPainter* dc, bool, int w, int h, bool& userDrawn) {
                dc->fillRect(0, 0, w, h, Qt::white);
                userDrawn = true;
            });
    EXPECT_EQ(CountColour(paint(true), text, nearEnd), 16) << "the menu marks the submenu whoever paints the item";
}

// The arrow of a highlighted item on highlights of several colours: the
// item's highlighted text colour where it stands out by 3:1, else the menu's
// text colour, else black or white, whichever stands out more.
TEST_F(MenuItemPainting, SubmenuArrowOnAHighlightTakesAColourThatStandsOut)
{
    struct Case {
        const char* what;
        OleColor highlight;
        OleColor highlightedText;
        OleColor text;
        OleColor arrow;
    };
    // Each case lists the three colours set and the arrow colour expected: white on dark blue
    // keeps the highlighted text colour, pale lilac falls back to the black text colour, and the
    // two grey cases end in black or white.
    const Case cases[] = {
        {"white on dark blue", Rgb(0, 0, 128), Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 255, 255)},
        {"white on pale lilac: the text colour", Rgb(230, 230, 250), Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0, 0, 0)},
        {"greys on mid grey: black", Rgb(120, 120, 120), Rgb(150, 150, 150), Rgb(100, 100, 100), Rgb(0, 0, 0)},
        {"greys on dark grey: white", Rgb(60, 60, 60), Rgb(90, 90, 90), Rgb(40, 40, 40), Rgb(255, 255, 255)},
    };
    control.SetHighlightStyle(Plain);
    control.SetUseCustomColors(true);
    const auto item = menutest::PopupItem(QStringLiteral("Setup"), &menu);
    control.Items().Add(item);
    const int cx = 160;
    const int cy = 22;
    const QRect farEnd(cx - 16, 0, 16, cy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control.SetColor(ColorEntry::MenuHighlight, c.highlight);
        control.SetColor(ColorEntry::HighlightedTextColor, c.highlightedText);
        control.SetColor(ColorEntry::TextColor, c.text);
        // The item is remeasured after each colour change, before its geometry is taken.
        RemeasureItem(*item, control.CurrentPaintSettings());
        ItemGeometry g = control.GeometryFor(*item, cx, cy);
        g.subMenu = true;
        g.selected = true;
        const QImage image = control.PaintItem(*item, g);
        // The far end must hold exactly the 16 arrow pixels in the expected colour and highlight
        // in all the rest, 16 * 22 - 16 = 336 pixels.
        EXPECT_EQ(CountColour(image, c.arrow, farEnd), 16);
        EXPECT_EQ(CountColour(image, c.highlight, farEnd), 16 * cy - 16) << "the rest is highlight";
    }
}

}  // namespace
