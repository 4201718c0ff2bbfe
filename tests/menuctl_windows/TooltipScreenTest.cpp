// The tooltip window on a plain X server with no compositing manager, read
// back from the screen: a balloon's rounded corners show the window behind
// it, not black. The test runs itself again under Xvfb on the xcb platform
// (this program otherwise runs offscreen); that run grabs the screen to a
// PNG in the build folder.

#include "CTooltip.h"
#include "MenuTestSupport.h"
#include "support/WaitUntil.h"
#include "support/xserver/XServerRun.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using kantibo::test::kXServerWaitLimit;
using kantibo::test::WaitUntil;

namespace {

constexpr int kWaitMs = std::chrono::milliseconds(kXServerWaitLimit).count();

bool OnXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs this test again in a process of its own on a fresh Xvfb display,
// with no window manager.
void RunUnderXvfb()
{
    kantibo::test::RunThisTestOnItsOwnXServer({.width = 640, .height = 480});
}

QRgb ScreenPixel(const QImage& screen, const QPoint& at)
{
    return screen.pixel(at) & 0xFFFFFF;
}

QImage GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

TEST(TooltipOnAPlainXServer, BalloonCornersShowTheWindowBehind)
{
    menutest::App();
    if (!OnXServer()) {
        RunUnderXvfb();
        return;
    }
    const QRgb behind = qRgb(0, 150, 60) & 0xFFFFFF;
    QWidget window;
    window.setGeometry(0, 0, 400, 300);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(behind));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kWaitMs));

    torvane::CTooltip tip;
    ASSERT_TRUE(tip.Init(&window));
    tip.SetInitialDelay(0);
    tip.SetBackColor(QColor(255, 255, 225));
    tip.SetForeColor(QColor(Qt::black));
    tip.AddTool(&window, true, 0, 0, 0, 0, QStringLiteral("Opens a song or a style"));
    tip.RelayMouseMove(QPoint(60, 60));
    WaitUntil([&] { return tip.IsShowing(); }, kWaitMs);
    ASSERT_TRUE(tip.IsShowing());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tip.hwnd(), kWaitMs));
    const QRect g = tip.hwnd()->frameGeometry();
    const QRgb back = qRgb(255, 255, 225) & 0xFFFFFF;
    // Inside the outline, in the margin beside the text.
    const QPoint inside(g.left() + 2, g.center().y());
    QImage screen;
    WaitUntil([&] {
        screen = GrabScreen();
        return ScreenPixel(screen, inside) == back;
    }, kWaitMs);
    screen.save(QDir::current().filePath(QStringLiteral("menu-tooltip-xserver-balloon.png")));
    ASSERT_EQ(ScreenPixel(screen, inside), back) << "the tooltip is on the screen";

    for (const QPoint corner : {g.topLeft(), g.topRight(), g.bottomLeft(), g.bottomRight()})
        EXPECT_EQ(ScreenPixel(screen, corner), behind) << corner.x() << "," << corner.y();
    EXPECT_EQ(ScreenPixel(screen, QPoint(g.left(), g.center().y())), 0u) << "the outline along the side";
    EXPECT_EQ(ScreenPixel(screen, QPoint(g.center().x(), g.top())), 0u) << "and along the top";

    // A plain rectangle fills its corners with its outline.
    tip.SetBalloonStyle(false);
    WaitUntil([&] {
        screen = GrabScreen();
        return ScreenPixel(screen, g.topLeft()) == 0u;
    }, kWaitMs);
    screen.save(QDir::current().filePath(QStringLiteral("menu-tooltip-xserver-rectangle.png")));
    for (const QPoint corner : {g.topLeft(), g.topRight(), g.bottomLeft(), g.bottomRight()})
        EXPECT_EQ(ScreenPixel(screen, corner), 0u) << corner.x() << "," << corner.y();
    EXPECT_EQ(ScreenPixel(screen, inside), back);
}

}  // namespace
