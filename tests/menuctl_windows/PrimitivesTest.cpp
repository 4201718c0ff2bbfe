/*
 * Tests the menu control's drawing helpers on small QImages: shading against a key colour,
 * colour-keyed copying, mnemonic resolution, caption underlines by language and code page, and the
 * layer painters for background tiles, separators, the picture strip and the menu bar frame. Each
 * test builds an image or Canvas, calls one helper and then checks exact pixels, so any change to
 * rounding or edge positions shows up here.
 */
#include "Canvas.h"
#include "ColorUtils.h"
#include "HighlightFill.h"
#include "LayerPainters.h"
#include "MenuTestSupport.h"
#include "PicturePrimitives.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

TEST(MenuPrimitives, ShadePixelsTurnsColoursToLightGreyAndKeepsTheKey)
{
    QImage image(4, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    image.setPixel(2, 0, qRgb(207, 192, 192));  // 5 from the key on average
    image.setPixel(3, 0, qRgb(210, 192, 192));  // 6 from the key on average
    // The key is mid grey 192; pixel 2 differs from it by an average of 5 and stays, pixel 3 by 6
    // and is shaded, so the cutoff lies between those two distances.
    ShadePixels(image, 0, 0, 4, 1, Rgb(192, 192, 192));
    // Black is not left black but lifted to grey 101, and white stays white.
    EXPECT_EQ(image.pixel(0, 0), qRgb(101, 101, 101));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgb(207, 192, 192));
    EXPECT_EQ(image.pixel(3, 0), qRgb(255, 255, 255)) << "grey 212 lightened";
}

TEST(MenuPrimitives, TransparentBltLeavesTheDestinationWhereTheSourceHasTheKey)
{
    QImage destination(8, 8, QImage::Format_RGB32);
    destination.fill(qRgb(10, 20, 30));
    const QImage before = destination;
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(qRgb(255, 0, 255));
    // Every source pixel is the key colour, so nothing may be copied, yet the call still reports
    // success.
    EXPECT_TRUE(TransparentBlt(destination, 2, 2, 4, 4, source, 0, 0, 4, 4, Rgb(255, 0, 255)));
    EXPECT_EQ(destination, before);

    source.setPixel(1, 1, qRgb(0, 128, 0));
    // The destination offset is (2, 2), so source pixel (1, 1) lands on destination (3, 3).
    TransparentBlt(destination, 2, 2, 4, 4, source, 0, 0, 4, 4, Rgb(255, 0, 255));
    EXPECT_EQ(destination.pixel(3, 3), qRgb(0, 128, 0));
    // Destination (2, 2) takes source (0, 0), which is still the key, so the original fill shows
    // through.
    EXPECT_EQ(destination.pixel(2, 2), qRgb(10, 20, 30));
}

TEST(MenuPrimitives, MnemonicsOfConvertedCaptions)
{
    // A single & is dropped, && becomes one literal &, and in the last case a trailing & with
    // nothing after it is dropped as well.
    EXPECT_EQ(ResolveMnemonics(QStringLiteral("Save &As")), QStringLiteral("Save As"));
    EXPECT_EQ(ResolveMnemonics(QStringLiteral("Fish && Chips")), QStringLiteral("Fish & Chips"));
    EXPECT_EQ(ResolveMnemonics(QStringLiteral("&&&x&")), QStringLiteral("&x"));
    // Plain ASCII counts one byte per character.
    EXPECT_EQ(GetAnsiByteCount(QStringLiteral("abc")), 3);
}

TEST(MenuPrimitives, JapaneseCaptionOnAWesternSystemShowsNoUnderline)
{
    menutest::App();
    // Renders "Save &As" black on white with a fixed font, so only the language and ANSI code page
    // arguments differ between calls.
    auto draw = [](int language, int ansiCodePage) {
        QImage image(120, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        p.setPen(Qt::black);
        DrawItemText(p, QStringLiteral("Save &As"), {0, 0, 120, 20}, DT_VCENTER | DT_SINGLELINE, language, false,
                     ansiCodePage);
        return image;
    };
    // The underline of "A" is a full row of black pixels below the text.
    auto underlineRows = [](const QImage& image) {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) {
            int run = 0;
            int best = 0;
            for (int x = 0; x < image.width(); ++x) {
                run = image.pixel(x, y) == qRgb(0, 0, 0) ? run + 1 : 0;
                best = std::max(best, run);
            }
            // A row counts as underline when it holds a horizontal run of at least 5 black pixels;
            // glyph strokes alone are expected to give no such run.
            rows += best >= 5 ? 1 : 0;
        }
        return rows;
    };
    EXPECT_GT(underlineRows(draw(English, 1252)), 0);
    // A Japanese caption drawn under code page 1252 loses its underline, while code page 932 keeps
    // it.
    EXPECT_EQ(underlineRows(draw(Japanese, 1252)), 0);
    EXPECT_GT(underlineRows(draw(Japanese, 932)), 0) << "the system's own code page keeps the markers";
}

TEST(MenuLayerPainters, BackgroundTilesJoinAcrossItems)
{
    // A picture whose pixel (x, y) encodes its own position.
    QImage tile(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            tile.setPixel(x, y, qRgb(x, y, 0));
        }
    }
    QImage item(120, 19, QImage::Format_RGB32);
    item.fill(Qt::black);
    Canvas canvas(item);
    // The item sits 57 pixels down the tiled area, so its rows continue the tiling of the items
    // above it instead of restarting at picture row 0.
    TileBackgroundPicture(canvas, tile, 0, 57, 120, 19);
    for (int y = 0; y < 19; ++y) {
        // 57 mod 30 is 27, so item rows 0 to 2 show picture rows 27 to 29 and row 3 wraps back to
        // picture row 0; x starts at 0, so columns are x mod 40.
        const int pictureRow = y < 3 ? 27 + y : y - 3;
        for (int x = 0; x < 120; ++x) {
            ASSERT_EQ(item.pixel(x, y), qRgb(x % 40, pictureRow, 0)) << x << "," << y;
        }
    }
}

TEST(MenuLayerPainters, SeparatorLineSitsOnTheRoundedMiddleRow)
{
    PaintSettings s;
    s.highlightStyle = XP;
    s.colors.menuBackground = Rgb(255, 255, 255);
    s.colors.bitmapBackground = Rgb(212, 208, 200);
    s.colors.disabledTextColor = Rgb(128, 128, 128);
    // Heights 9 and 11 put the line on rows 4 and 6, and no other row in column 40 may be grey.
    for (const auto& [height, row] : {std::pair{9, 4}, std::pair{11, 6}}) {
        QImage image(60, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        Canvas canvas(image);
        // The last argument, 20, is the picture width that sets where the line starts.
        DrawSeparator(canvas, s, 60, height, 20);
        for (int y = 0; y < height; ++y) {
            EXPECT_EQ(canvas.Pixel(40, y) == Rgb(128, 128, 128), y == row) << "height " << height << " row " << y;
        }
        // With a picture width of 20 the line begins at x 26, so x 25 is still background.
        EXPECT_EQ(canvas.Pixel(25, row), Rgb(255, 255, 255)) << "the line starts at picW + 6";
        EXPECT_EQ(canvas.Pixel(26, row), Rgb(128, 128, 128));
    }
}

TEST(MenuLayerPainters, Office2003StripRunsFromLightToTheStripColourNextToTheText)
{
    PaintSettings s;
    s.highlightStyle = Office2003;
    s.colors.menuBackground = Rgb(244, 244, 242);
    s.colors.bitmapBackground = Rgb(212, 208, 200);
    QImage image(60, 20, QImage::Format_RGB32);
    Canvas canvas(image);
    // Picture width 23 makes the strip 24 columns wide, x 0 to 23.
    DrawPictureStrip(canvas, s, 23, 60, 20);
    // The column next to the text, x 23, carries the full strip colour.
    EXPECT_EQ(canvas.Pixel(23, 5), Rgb(212, 208, 200));
    // The strip is picW + 1 wide; its first column has t = 23 / 24 of the light colour.
    EXPECT_EQ(canvas.Pixel(0, 5), GradientColor(s.colors.menuBackground, s.colors.bitmapBackground, 23.0f / 24.0f));
}

TEST(MenuLayerPainters, HotMenuBarFrameOpensAtTheBottomWhileTheMenuIsDown)
{
    PaintSettings s;
    s.colors.menuHighlightBorder = Rgb(8, 36, 107);
    for (const bool inLoop : {false, true}) {
        s.inMenuLoop = inLoop;
        QImage image(12, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        Canvas canvas(image);
        // The frame is drawn around the rectangle {1, 1, 10, 8}; its edges are checked at
        // top-left, right and bottom.
        DrawMenuBarItemFrame(canvas, s, {1, 1, 10, 8});
        EXPECT_EQ(canvas.Pixel(1, 1), Rgb(8, 36, 107));
        EXPECT_EQ(canvas.Pixel(10, 7), Rgb(8, 36, 107)) << "the right edge reaches the bottom row";
        // The bottom edge at y 8 appears only outside the menu loop, leaving the frame open
        // towards the dropped-down menu.
        EXPECT_EQ(canvas.Pixel(5, 8) == Rgb(8, 36, 107), !inLoop) << "bottom edge, menu loop " << inLoop;
    }
}

}  // namespace
