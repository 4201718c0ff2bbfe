/*
 * Tests DrawHighlight and the helpers around it on a Canvas over a QImage. Blank fills the image
 * with green first, so pixels a style leaves untouched still read kGreen. Each case draws one
 * style into a fresh image and checks single pixels, FillCount or the whole image.
 * UseHighlightOverBitmap is checked as a table of setting and style pairs.
 */
#include "Canvas.h"
#include "HighlightFill.h"
#include "SystemColors.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

constexpr OleColor kRed = Rgb(255, 0, 0);
constexpr OleColor kBlue = Rgb(0, 0, 255);
constexpr OleColor kGreen = Rgb(0, 255, 0);  // what lay there before

QImage Blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(0, 255, 0));
    return image;
}

TEST(MenuHighlightFill, HorizontalGradientPaintsBandsOfThreeColumnsEndingInTheSecondColour)
{
    QImage image = Blank(100, 10);
    Canvas canvas(image);
    DrawHighlight(canvas, {0, 0, 100, 10}, kRed, HorizontalLeftToRight, kBlue);
    // A width of 100 gives 35 fills. Columns 0 to 2 share one colour already slightly moved toward
    // blue, and the last column is pure blue.
    EXPECT_EQ(canvas.FillCount(), 35);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(canvas.Pixel(x, 5), Rgb(247, 0, 8)) << x;
    }
    EXPECT_EQ(canvas.Pixel(99, 0), kBlue);
    EXPECT_EQ(canvas.Pixel(99, 9), kBlue);
}

TEST(MenuHighlightFill, RightToLeftGradientMirrors)
{
    QImage image = Blank(100, 4);
    Canvas canvas(image);
    DrawHighlight(canvas, {0, 0, 100, 4}, kRed, HorizontalRightToLeft, kBlue);
    // The same gradient mirrored: the shifted red is at the right and pure blue at the left.
    EXPECT_EQ(canvas.Pixel(99, 1), Rgb(247, 0, 8));
    EXPECT_EQ(canvas.Pixel(0, 1), kBlue);
}

TEST(MenuHighlightFill, VerticalGradientLeavesTheLastRow)
{
    QImage image = Blank(5, 20);
    Canvas canvas(image);
    DrawHighlight(canvas, {0, 0, 5, 20}, kRed, VerticalTopToBottom, kBlue);
    // Row r gets the factor (19 − r) / 20: row 0 gives 0.95 and row 18 gives 0.05. Row 19 is never
    // painted.
    EXPECT_EQ(canvas.Pixel(2, 0), GradientColor(kRed, kBlue, 0.95f));
    EXPECT_EQ(canvas.Pixel(2, 18), GradientColor(kRed, kBlue, 0.05f));
    EXPECT_EQ(canvas.Pixel(2, 19), kGreen);

    QImage up = Blank(5, 20);
    Canvas upCanvas(up);
    DrawHighlight(upCanvas, {0, 0, 5, 20}, kRed, VerticalBottomToTop, kBlue);
    // Bottom-to-top puts 0.95 on row 18 and also leaves row 19 unpainted.
    EXPECT_EQ(upCanvas.Pixel(2, 18), GradientColor(kRed, kBlue, 0.95f));
    EXPECT_EQ(upCanvas.Pixel(2, 19), kGreen);
}

TEST(MenuHighlightFill, CentreGradientLeavesEdgeColumns)
{
    const struct {
        int width;
        std::vector<int> unpainted;
    } cases[] = {{100, {0, 99}}, {101, {0, 99, 100}}};
    for (const auto& c : cases) {
        QImage image = Blank(c.width, 3);
        Canvas canvas(image);
        DrawHighlight(canvas, {0, 0, c.width, 3}, kRed, HorizontalCenter, kBlue);
        for (int x = 0; x < c.width; ++x) {
            const bool expectUnpainted = std::find(c.unpainted.begin(), c.unpainted.end(), x) != c.unpainted.end();
            EXPECT_EQ(canvas.Pixel(x, 1) == kGreen, expectUnpainted) << "width " << c.width << " column " << x;
        }
        const int half = 50;
        // Column 49 sits just left of the middle and gets the factor 49 / 50.
        EXPECT_EQ(canvas.Pixel(half - 1, 1), GradientColor(kRed, kBlue, (half - 1) / static_cast<float>(half)));
    }
}

TEST(MenuHighlightFill, DiagonalAndRadialStartAtTheFirstColour)
{
    QImage image = Blank(20, 10);
    Canvas canvas(image);
    DrawHighlight(canvas, {0, 0, 20, 10}, kRed, Diagonal, kBlue);
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    // The diagonal factor is the product of the x and y steps, so pixel (19, 9) gets 1/20 × 1/10.
    EXPECT_EQ(canvas.Pixel(19, 9), GradientColor(kRed, kBlue, (1.0f / 20) * (1.0f / 10)));

    QImage radial = Blank(20, 10);
    Canvas radialCanvas(radial);
    DrawHighlight(radialCanvas, {0, 0, 20, 10}, kRed, Radial, kBlue);
    // The radial gradient starts at the centre pixel (10, 5) with the first colour.
    EXPECT_EQ(radialCanvas.Pixel(10, 5), kRed);
}

TEST(MenuHighlightFill, XpIsTheFirstColourFramedByTheSecond)
{
    QImage image = Blank(10, 10);
    Canvas canvas(image);
    DrawHighlight(canvas, {0, 0, 10, 10}, Rgb(255, 255, 255), XP, 0);
    for (int i = 0; i < 10; ++i) {
        // XP draws a one-pixel frame in the second colour and fills the inside with the first.
        EXPECT_EQ(canvas.Pixel(i, 0), 0);
        EXPECT_EQ(canvas.Pixel(i, 9), 0);
        EXPECT_EQ(canvas.Pixel(0, i), 0);
        EXPECT_EQ(canvas.Pixel(9, i), 0);
    }
    EXPECT_EQ(canvas.Pixel(1, 1), Rgb(255, 255, 255));
    EXPECT_EQ(canvas.Pixel(8, 8), Rgb(255, 255, 255));
}

TEST(MenuHighlightFill, EmptyRectanglePaintsNothingInAnyStyle)
{
    for (int style = 0; style <= 11; ++style) {
        // The rectangles have zero width, zero height and swapped corners. All twelve styles must
        // leave the image unchanged for each of them.
        for (const WinRect& r : {WinRect{5, 0, 5, 10}, WinRect{0, 4, 10, 4}, WinRect{8, 8, 2, 2}}) {
            QImage image = Blank(10, 10);
            const QImage before = image;
            Canvas canvas(image);
            DrawHighlight(canvas, r, kRed, style, kBlue);
            EXPECT_EQ(image, before) << "style " << style;
        }
    }
}

TEST(MenuHighlightFill, FlatWithBorderKeepsTheInside)
{
    QImage image = Blank(10, 10);
    Canvas canvas(image);
    DrawHighlightAppearance(canvas, {0, 0, 10, 10}, tnFlatWithBorder, kBlue, SystemColors::Classic());
    EXPECT_EQ(canvas.Pixel(0, 0), kBlue);
    // tnFlatWithBorder draws only the border, so the green inside stays.
    EXPECT_EQ(canvas.Pixel(5, 5), kGreen);
}

TEST(MenuHighlightFill, HighlightOverBitmapRule)
{
    const struct {
        int setting;
        int style;
        bool expected;
    } cases[] = {
        {tnCompatible, HorizontalCenter, false},
        {tnCompatible, XP, true},
        {tnCompatible, Office2003, true},
        {tnAlways, Plain, true},
        {tnNever, XP, false},
        {7, XP, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UseHighlightOverBitmap(c.setting, c.style), c.expected) << c.setting << " " << c.style;
    }
}

}  // namespace
