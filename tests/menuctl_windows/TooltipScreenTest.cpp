// The tooltip window on a plain X server with no compositing manager, read
// back from the screen: a balloon's rounded corners show the window behind
// it, not black. The test runs itself again under Xvfb on the xcb platform
// (this program otherwise runs offscreen); that run grabs the screen to a
// PNG in the build folder.

#include "CTooltip.h"
#include "MenuTestSupport.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using kantibo::test::WaitUntil;

namespace {

constexpr const char* kThisTest = "TooltipOnAPlainXServer.BalloonCornersShowTheWindowBehind";

bool OnXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs this test again in a process of its own on a fresh Xvfb display.
void RunUnderXvfb()
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    ASSERT_FALSE(xvfbRun.isEmpty()) << "xvfb-run is missing (package xvfb)";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Qt's X libraries keep allocations to the end of the process.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 640x480x24"),
                          QCoreApplication::applicationFilePath(),
                          QStringLiteral("--gtest_filter=") + QLatin1String(kThisTest)});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForFinished(120000)) << "the run under Xvfb did not end";
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    torvane::CTooltip tip;
    ASSERT_TRUE(tip.Init(&window));
    tip.SetInitialDelay(0);
    tip.SetBackColor(QColor(255, 255, 225));
    tip.SetForeColor(QColor(Qt::black));
    tip.AddTool(&window, true, 0, 0, 0, 0, QStringLiteral("Opens a song or a style"));
    tip.RelayMouseMove(QPoint(60, 60));
    WaitUntil([&] { return tip.IsShowing(); });
    ASSERT_TRUE(tip.IsShowing());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tip.hwnd()));
    const QRect g = tip.hwnd()->frameGeometry();
    const QRgb back = qRgb(255, 255, 225) & 0xFFFFFF;
    // Inside the outline, in the margin beside the text.
    const QPoint inside(g.left() + 2, g.center().y());
    QImage screen;
    WaitUntil([&] {
        screen = GrabScreen();
        return ScreenPixel(screen, inside) == back;
    });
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
    });
    screen.save(QDir::current().filePath(QStringLiteral("menu-tooltip-xserver-rectangle.png")));
    for (const QPoint corner : {g.topLeft(), g.topRight(), g.bottomLeft(), g.bottomRight()})
        EXPECT_EQ(ScreenPixel(screen, corner), 0u) << corner.x() << "," << corner.y();
    EXPECT_EQ(ScreenPixel(screen, inside), back);
}

}  // namespace
