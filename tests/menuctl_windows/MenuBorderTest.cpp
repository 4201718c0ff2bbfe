/*
 * Paints the border of a one-item menu into a 60 x 40 image and checks the frame and the two-pixel
 * drop shadow that DrawMenuBorder adds when it gets a picture of the screen behind the menu. The
 * inner shadow column and row darken the screen colour, and the outer ones darken a half-and-half
 * blend of the menu colour and the screen. Without a screen picture, the shadow request must give
 * exactly the image of a flat frame.
 */
#include "ColorUtils.h"
#include "MenuBorder.h"
#include "MenuTestSupport.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

constexpr OleColor kWhite = Rgb(255, 255, 255);
constexpr OleColor kPen = Rgb(10, 20, 30);

struct Painted {
    QImage window;
    QImage screen;
};

// A 60 x 40 menu window with a 3-pixel frame, one item of 34 pixels that is
// first and last, painted over a uniform screen.
Painted PaintSingleItemMenu(bool shadow, bool withCapture)
{
    menutest::App();
    Painted out;
    out.screen = QImage(200, 200, QImage::Format_RGB32);
    out.screen.fill(qRgb(100, 150, 200));
    out.window = QImage(60, 40, QImage::Format_RGB32);
    out.window.fill(qRgb(1, 2, 3));
    CMenuItem item;
    item.SetIsFirst(true);
    item.SetIsLast(true);
    const MenuFrame f{60, 40, 3, 3, 3, 3, 34};
    QPainter p(&out.window);
    // Without a capture the screen pointer is null; QPoint(50, 50) places the menu on the uniform
    // screen image, so every shadow pixel has the same source colour.
    DrawMenuBorder(p, f, item, 34, 0, {kWhite, kPen}, shadow, {withCapture ? &out.screen : nullptr, QPoint(50, 50)});
    return out;
}

QRgb Rgb32(OleColor c)
{
    // ORs in a full alpha byte, so the value compares with pixels read from an RGB32 image, which
    // come back opaque.
    return ToQRgb(c) | 0xFF000000u;
}

TEST(MenuShadow, InnerColumnDarkensTheScreenOuterMixesInTheMenuColour)
{
    const Painted painted = PaintSingleItemMenu(true, true);
    const OleColor c = Rgb(100, 150, 200);
    // On rows 2 to 35, column 58 must be the darkened screen and column 59 the darkened mix of
    // white menu and screen.
    for (int y = 2; y < 36; ++y) {
        ASSERT_EQ(painted.window.pixel(58, y), Rgb32(DarkenColor(c))) << y;
        ASSERT_EQ(painted.window.pixel(59, y), Rgb32(DarkenColor(BlendColors(kWhite, c, 0.5f)))) << y;
    }
    EXPECT_EQ(painted.window.pixel(59, 0), Rgb32(c)) << "the shadow starts two rows down";
    EXPECT_EQ(painted.window.pixel(59, 1), Rgb32(c));
    EXPECT_EQ(painted.window.pixel(30, 38), Rgb32(DarkenColor(c)));
    EXPECT_EQ(painted.window.pixel(30, 39), Rgb32(DarkenColor(BlendColors(kWhite, c, 0.5f))));
    EXPECT_EQ(painted.window.pixel(0, 39), Rgb32(c)) << "and two columns right";
    EXPECT_NE(painted.window.pixel(58, 20), painted.window.pixel(59, 20));
    EXPECT_EQ(painted.window.pixel(0, 20), Rgb32(kPen)) << "the left frame line";
    EXPECT_EQ(painted.window.pixel(57, 20), Rgb32(kPen)) << "the right frame line inside the shadow";
    EXPECT_EQ(painted.window.pixel(1, 20), Rgb32(kWhite)) << "the frame filled with the menu colour";
}

TEST(MenuShadow, NoCaptureDrawsTheFrameFlat)
{
    const Painted painted = PaintSingleItemMenu(true, false);
    EXPECT_EQ(painted.window.pixel(59, 20), Rgb32(kPen)) << "the right line at the edge";
    EXPECT_EQ(painted.window.pixel(58, 20), Rgb32(kWhite));
    EXPECT_EQ(painted.window.pixel(30, 39), Rgb32(kPen)) << "the bottom line";
    EXPECT_EQ(painted.window.pixel(30, 0), Rgb32(kPen)) << "the top line";

    const Painted flat = PaintSingleItemMenu(false, true);
    // The frame with shadow off must equal, pixel for pixel, the frame with shadow on but no
    // capture.
    EXPECT_EQ(flat.window, painted.window) << "exactly the flat frame";
}

}  // namespace
