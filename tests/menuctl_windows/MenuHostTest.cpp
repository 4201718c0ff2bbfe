// The control attached to a real main window, offscreen: conversion of its
// menus, help in the status bar, painting through the control, hot
// tracking, the menu animation switch and a clean termination.

#include "ColorUtils.h"
#include "ControlError.h"
#include "MenuBorder.h"
#include "MenuConversion.h"
#include "MenuHost.h"
#include "MenuTestSupport.h"
#include "Torvane.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace torvane;
using kantibo::test::WaitUntil;

namespace {

// The desktop the tests pretend: a pointer they place, a screen they paint
// and a menu animation switch they can read.
struct FakeDesktop {
    // Tests that track hot items set this first.
    QPoint pointer{-100, -100};
    QImage screen;
    // Counts the host's requests for the screen, so a test can tell whether a border took a
    // picture.
    int captures = 0;
    bool animation = true;

    // The callbacks capture this, so the FakeDesktop must outlive any host built from its profile;
    // the fixture declares it before the host for that reason.
    HostProfile Profile()
    {
        HostProfile p;
        p.cursorPos = [this] { return pointer; };
        p.captureScreen = [this] {
            ++captures;
            return screen;
        };
        p.menuAnimation = [this] { return animation; };
        p.setMenuAnimation = [this](bool on) { animation = on; };
        return p;
    }
};

// A main window with "&File" (Open, a separator, Exit) and a status bar.
struct FileWindow {
    // Declared first, so the application exists before the window member is built.
    QApplication& app = menutest::App();
    QMainWindow window;
    QMenu* file = nullptr;
    QAction* open = nullptr;
    QAction* exit = nullptr;

    FileWindow()
    {
        window.resize(360, 240);
        file = window.menuBar()->addMenu(QStringLiteral("&File"));
        open = file->addAction(QStringLiteral("&Open"));
        file->addSeparator();
        exit = file->addAction(QStringLiteral("E&xit"));
        // statusBar() creates the bar on its first call, so the window has one to show help text
        // in.
        window.statusBar();
        window.show();
        QCoreApplication::processEvents();
    }

    void Popup()
    {
        // Opens File at a point inside the window, converted to global coordinates.
        file->popup(window.mapToGlobal(QPoint(10, 30)));
        QCoreApplication::processEvents();
    }
    QPoint Centre(QAction* action) const { return file->actionGeometry(action).center(); }
};

// Each recorded signal holds the item as a CMenuItem pointer in its first argument; only items of
// menu are counted.
int EventsFor(const QSignalSpy& spy, const QObject* menu)
{
    int n = 0;
    for (const auto& args : spy) {
        if (args.at(0).value<CMenuItem*>()->hMenu() == menu) {
            ++n;
        }
    }
    return n;
}

QString BuildFolder()
{
    // Grabbed images are saved in the current directory.
    return QDir::currentPath();
}

// The host converts the bar a few milliseconds after it attaches and after
// the bar's titles change: waits until the title of menu has its item.
void WaitForBar(MenuHost& host, const QMenu* menu)
{
    // Waits until the MDI timer has stopped and the converter has an item for the menu's title
    // action.
    WaitUntil([&] { return !host.MdiTimer().isActive() && host.Converter().ItemOf(menu->menuAction()); });
}

class MenuHostFixture : public ::testing::Test {
protected:
    // The host is attached to the window before InitProperties runs.
    MenuHostFixture() : control(menutest::ClassicEnvironment())
    {
        host = std::make_unique<MenuHost>(control, &w.window, desktop.Profile());
        control.InitProperties();
    }

    FakeDesktop desktop;
    FileWindow w;
    Torvane control;
    // Declared last, so it is destroyed first, before the control and the window it refers to.
    std::unique_ptr<MenuHost> host;
};

TEST_F(MenuHostFixture, PopupItemsAreNumberedFrom1001AndRaiseTheAttributeEvent)
{
    QSignalSpy attributes(&control, &Torvane::SetMenuItemAttributes);
    w.Popup();
    ASSERT_TRUE(w.file->isVisible());
    // File's three entries, Open, the separator and Exit, get the numbers 1001 to 1003 in menu
    // order.
    for (int number : {1001, 1002, 1003}) {
        const MenuItemPtr item = control.Items().FindMenuItem(number);
        ASSERT_TRUE(item) << number;
        EXPECT_EQ(item->hMenu(), w.file);
    }
    EXPECT_EQ(EventsFor(attributes, w.file), 3);
    const MenuItemPtr open = control.Items().FindMenuItem(1001);
    const MenuItemPtr separator = control.Items().FindMenuItem(1002);
    const MenuItemPtr exit = control.Items().FindMenuItem(1003);
    EXPECT_EQ(open->Caption(), QStringLiteral("&Open"));
    EXPECT_TRUE(open->IsFirst());
    EXPECT_FALSE(open->IsLast());
    EXPECT_TRUE(separator->IsSeparator());
    EXPECT_TRUE(separator->Caption().isEmpty());
    EXPECT_EQ(separator->Picture(), nullptr);
    EXPECT_TRUE(exit->IsLast());
    // The action carries its item number in kItemDataProperty.
    EXPECT_EQ(w.open->property(kItemDataProperty).toInt(), 1001);

    // Opened again: no new items, the event once more per position.
    w.file->hide();
    QCoreApplication::processEvents();
    attributes.clear();
    w.Popup();
    EXPECT_EQ(EventsFor(attributes, w.file), 3);
    int fileItems = 0;
    for (const auto& item : control.Items().Items()) {
        fileItems += item->hMenu() == w.file ? 1 : 0;
    }
    EXPECT_EQ(fileItems, 3);
}

TEST_F(MenuHostFixture, TheMenuBarIsConvertedWithTheControlAsItsWindow)
{
    WaitForBar(*host, w.file);  // the refresh that follows the attachment
    const MenuItemPtr file = host->Converter().ItemOf(w.file->menuAction());
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->IsTopLevel());
    EXPECT_TRUE(file->IsFirst());
    EXPECT_FALSE(file->IsLast()) << "menu-bar items are never last";
    EXPECT_EQ(file->hwnd(), &control);
}

TEST_F(MenuHostFixture, TheBarIsConvertedAgainWhenItsTitlesChangeNotWhenAMenuDropsDown)
{
    WaitForBar(*host, w.file);
    QSignalSpy attributes(&control, &Torvane::SetMenuItemAttributes);
    QMenuBar* bar = w.window.menuBar();
    // Activating the title makes the bar drop File down.
    bar->setActiveAction(w.file->menuAction());
    WaitUntil([&] { return w.file->isVisible(); });
    // Time for a conversion the drop-down would wrongly have asked for.
    QTest::qWait(30);
    ASSERT_TRUE(w.file->isVisible());
    // No attributes event for the bar while File is open shows that the bar was not converted
    // again.
    EXPECT_EQ(EventsFor(attributes, bar), 0) << "the open title stays as the bar has it";
    EXPECT_EQ(bar->activeAction(), w.file->menuAction());
    w.file->hide();

    // Adding a title and renaming File each lead to a new conversion, seen through the converter's
    // items.
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    WaitUntil([&] { return host->Converter().ItemOf(edit->menuAction()) != nullptr; });
    EXPECT_TRUE(host->Converter().ItemOf(edit->menuAction())) << "a title added later";
    w.file->setTitle(QStringLiteral("&Files"));
    WaitUntil([&] {
        const MenuItemPtr item = host->Converter().ItemOf(w.file->menuAction());
        return item && item->Caption() == QStringLiteral("&Files");
    });
    EXPECT_EQ(host->Converter().ItemOf(w.file->menuAction())->Caption(), QStringLiteral("&Files"));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Only counts; returning false lets every event, paints included, reach the widget.
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A refresh that converts the bar's titles anew (a new caption font
// measures them again) leaves a locked bar unpainted; lifting the lock
// paints it once, laid out for its converted titles.
TEST_F(MenuHostFixture, ALockedBarIsConvertedButPaintedOnlyOnceTheLockIsLifted)
{
    WaitForBar(*host, w.file);
    QMenuBar* bar = w.window.menuBar();
    // Lets pending paints finish before the counter is installed.
    QTest::qWait(50);
    PaintCounter counter(bar);
    // Width of File's title before the font change, compared against the width after the lock.
    const int widthBefore = bar->actionGeometry(w.file->menuAction()).width();
    control.SetLockRefresh(true);
    const auto bigger = std::make_shared<FontObject>(QStringLiteral("DejaVu Sans"), 20);
    // A 20-point caption font converts the bar again; the item's font shows the conversion
    // happened under the lock.
    control.SetMenuCaptionFont(bigger);
    const MenuItemPtr file = host->Converter().ItemOf(w.file->menuAction());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->CaptionFont()->Size(), 20) << "converted while locked";
    // Even an explicit refresh while locked must neither paint nor lay out the bar.
    host->RefreshMenuBar(&w.window);
    QTest::qWait(100);
    EXPECT_EQ(counter.paints, 0) << "the locked bar is not painted";
    EXPECT_EQ(bar->actionGeometry(w.file->menuAction()).width(), widthBefore) << "nor laid out again";

    control.SetLockRefresh(false);
    WaitUntil([&] { return counter.paints > 0; });
    QTest::qWait(100);
    // Lifting the lock must give exactly one paint, with File's title wider for the bigger font.
    EXPECT_EQ(counter.paints, 1) << "one paint once the lock is lifted";
    EXPECT_GT(bar->actionGeometry(w.file->menuAction()).width(), widthBefore) << "laid out for the bigger titles";
}

// A change made under the lock that would run the bars the other way or
// give them back to the system: how the bars run before it, the change,
// how they run once the lock is lifted, and the paints of the registered
// window's bar then (its bar is held only when the change reached it).
struct LockedChange {
    const char* name;
    bool rightToLeftBefore;
    bool enabledBefore;
    std::function<void(Torvane&)> change;
    bool rightToLeftAfter;
    int registeredPaints;
};

// Gives gtest the case name in failure output instead of a dump of the struct.
void PrintTo(const LockedChange& c, std::ostream* out)
{
    *out << c.name;
}

// RightToLeftOnAndBackOff ends where it began, so the registered bar gets no paint; each other
// change flips both bars. Disabling while mirrored runs them left to right, and enabling while
// RightToLeft is set runs them from the right.
const LockedChange kLockedChanges[] = {
    {"RightToLeftOn", false, true, [](Torvane& c) { c.SetRightToLeft(true); }, true, 1},
    {"RightToLeftOff", true, true, [](Torvane& c) { c.SetRightToLeft(false); }, false, 1},
    {"RightToLeftOnAndBackOff", false, true,
     [](Torvane& c) {
         c.SetRightToLeft(true);
         c.SetRightToLeft(false);
     },
     false, 0},
    {"EnabledOffWhileMirrored", true, true, [](Torvane& c) { c.SetEnabled(false); }, false, 1},
    {"EnabledOnWhileRightToLeft", true, false, [](Torvane& c) { c.SetEnabled(true); }, true, 1},
};

class LockedBar : public MenuHostFixture, public ::testing::WithParamInterface<LockedChange> {
protected:
    // The bar runs from the right when its first title lies in its right
    // half, read from the bar's own item rectangles.
    static bool RunsRightToLeft(QMenuBar* bar, QAction* title)
    {
        return bar->actionGeometry(title).x() > bar->width() / 2;
    }
};

TEST_P(LockedBar, IsNotPaintedUntilTheLockIsLiftedThenPaintedOnceLaidOutAnew)
{
    const LockedChange& c = GetParam();
    WaitForBar(*host, w.file);
    QMainWindow other;
    other.resize(360, 240);
    QMenu* tools = other.menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(QStringLiteral("&Sort"));
    other.show();
    // Registering converts the other window's bar too, which the converter confirms.
    host->RegisterWindowMenu(&other);
    ASSERT_TRUE(host->Converter().ItemOf(tools->menuAction()));
    control.SetRightToLeft(c.rightToLeftBefore);
    control.SetEnabled(c.enabledBefore);
    QMenuBar* bar = w.window.menuBar();
    QMenuBar* otherBar = other.menuBar();
    QAction* file = w.file->menuAction();
    QTest::qWait(50);
    // Before the lock, both bars run from the right only when RightToLeft is set and the control
    // is enabled.
    ASSERT_EQ(RunsRightToLeft(bar, file), c.rightToLeftBefore && c.enabledBefore);
    ASSERT_EQ(RunsRightToLeft(otherBar, tools->menuAction()), c.rightToLeftBefore && c.enabledBefore);
    // The counters are installed after the settling wait, so only paints from the locked change on
    // are counted.
    PaintCounter counter(bar);
    PaintCounter otherCounter(otherBar);

    control.SetLockRefresh(true);
    c.change(control);
    QTest::qWait(100);
    EXPECT_EQ(counter.paints, 0) << "the locked bar is not painted";
    EXPECT_EQ(otherCounter.paints, 0) << "nor the registered window's";
    EXPECT_EQ(RunsRightToLeft(bar, file), c.rightToLeftBefore && c.enabledBefore) << "nor laid out anew";
    EXPECT_EQ(RunsRightToLeft(otherBar, tools->menuAction()), c.rightToLeftBefore && c.enabledBefore);

    control.SetLockRefresh(false);
    WaitUntil([&] { return counter.paints > 0; });
    QTest::qWait(100);
    EXPECT_EQ(counter.paints, 1) << "one paint once the lock is lifted";
    EXPECT_EQ(otherCounter.paints, c.registeredPaints);
    EXPECT_EQ(RunsRightToLeft(bar, file), c.rightToLeftAfter);
    EXPECT_EQ(RunsRightToLeft(otherBar, tools->menuAction()), c.rightToLeftAfter);
    // Saves the bar as painted after the lift, one file per case name.
    bar->grab().toImage().save(
        QDir(BuildFolder()).filePath(QStringLiteral("menu-host-locked-%1.png").arg(QLatin1String(c.name))));
}

// The name generator uses each case's name, so the test names match kLockedChanges.
INSTANTIATE_TEST_SUITE_P(Changes, LockedBar, ::testing::ValuesIn(kLockedChanges),
                         [](const ::testing::TestParamInfo<LockedChange>& info) { return std::string(info.param.name); });

TEST_F(MenuHostFixture, HoveringOpenShowsItsHelpAndTheSchemeHighlight)
{
    // The text is stored trimmed, so the status bar shows it without the spaces.
    control.AddMessage(QStringLiteral("&Open"), QStringLiteral("  Opens a file  "));
    control.SetHighlightStyle(Plain);
    QSignalSpy shown(&control, &Torvane::ShowMenuHelp);
    w.Popup();
    QTest::mouseMove(w.file, w.Centre(w.open));
    QCoreApplication::processEvents();
    ASSERT_EQ(w.file->activeAction(), w.open);
    EXPECT_EQ(w.window.statusBar()->currentMessage(), QStringLiteral("Opens a file"));
    EXPECT_EQ(shown.count(), 1);

    const QImage grab = w.file->grab().toImage();
    grab.save(QDir(BuildFolder()).filePath(QStringLiteral("menu-host-file.png")));
    const QRect rect = w.file->actionGeometry(w.open);
    // Three columns in from Open's right edge lies inside the highlight; the pixel is compared
    // without its alpha.
    const QRgb pixel = grab.pixel(rect.right() - 3, rect.center().y());
    EXPECT_EQ(qRed(pixel), qRed(ToQRgb(control.Color(ColorEntry::MenuHighlight))));
    EXPECT_EQ(pixel & 0xFFFFFF, ToQRgb(control.Color(ColorEntry::MenuHighlight)) & 0xFFFFFF);
    const QRect exitRect = w.file->actionGeometry(w.exit);
    // Exit is not selected and shows the menu background at the same spot.
    EXPECT_EQ(grab.pixel(exitRect.right() - 3, exitRect.center().y()) & 0xFFFFFF,
              ToQRgb(control.Color(ColorEntry::MenuBackground)) & 0xFFFFFF);

    // Closing the menu clears the status bar.
    QSignalSpy cleared(&control, &Torvane::ClearMenuHelp);
    // Hiding the menu must clear the message and raise ClearMenuHelp once.
    w.file->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.window.statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(cleared.count(), 1);
}

TEST_F(MenuHostFixture, MouseSelectionShowsATooltipAndKeyboardSelectionDoesNot)
{
    control.AddMessage(QStringLiteral("Open"), QStringLiteral("Opens a file"));
    control.AddMessage(QStringLiteral("Exit"), QStringLiteral("Ends the program"));
    w.Popup();
    ASSERT_TRUE(host->Tooltip());
    // A menu takes the pointer as moved only after a few motions.
    for (int i = 0; i < 8; ++i) {
        // Alternating x by one pixel makes each call a real motion.
        QTest::mouseMove(w.file, w.Centre(w.exit) + QPoint(i % 2, 0));
    }
    QTest::mouseMove(w.file, w.Centre(w.open));
    QCoreApplication::processEvents();
    ASSERT_EQ(w.file->activeAction(), w.open);
    // The mouse selection of Open gives the tooltip one tool.
    EXPECT_EQ(host->Tooltip()->ToolCount(), 1);
    // Down selects Exit from the keyboard: its help reaches the status bar, and the mouse's tool
    // is removed without a new one.
    QTest::keyClick(w.file, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.file->activeAction(), w.exit);
    EXPECT_EQ(w.window.statusBar()->currentMessage(), QStringLiteral("Ends the program"));
    EXPECT_EQ(host->Tooltip()->ToolCount(), 0) << "removed by the next selection, none for the keyboard";
}

TEST_F(MenuHostFixture, TypedAccessKeyChoosesTheItemAtItsPosition)
{
    QSignalSpy exits(w.exit, &QAction::triggered);
    w.Popup();
    // X, the access key of Exit, triggers it once and closes the menu.
    QTest::keyClick(w.file, Qt::Key_X);
    QCoreApplication::processEvents();
    EXPECT_EQ(exits.count(), 1);
    EXPECT_FALSE(w.file->isVisible());
}

TEST_F(MenuHostFixture, FlatBorderAndShadowArePaintedBesideTheItems)
{
    control.SetMenuBorder(FlatWithShadow);
    // A uniform 2000 x 2000 screen, so every shadow pixel has a known source colour.
    desktop.screen = QImage(2000, 2000, QImage::Format_RGB32);
    desktop.screen.fill(qRgb(100, 150, 200));
    w.Popup();
    // Opening the shadowed menu takes exactly one screen picture, which the host holds.
    EXPECT_EQ(desktop.captures, 1);
    EXPECT_TRUE(host->HasScreenCapture());
    const QImage grab = w.file->grab().toImage();
    grab.save(QDir(BuildFolder()).filePath(QStringLiteral("menu-host-shadow.png")));
    const OleColor c = Rgb(100, 150, 200);
    const OleColor back = control.Color(ColorEntry::MenuBackground);
    const int y = grab.height() / 2;
    // The second-last column is the darkened screen; the last is ShadowShade of screen and menu
    // background at 0.5.
    EXPECT_EQ(grab.pixel(grab.width() - 2, y) & 0xFFFFFF, ToQRgb(DarkenColor(c)) & 0xFFFFFF);
    EXPECT_EQ(grab.pixel(grab.width() - 1, y) & 0xFFFFFF, ToQRgb(ShadowShade(c, back, 0.5f)) & 0xFFFFFF);
    EXPECT_EQ(grab.pixel(0, y) & 0xFFFFFF, ToQRgb(control.Color(ColorEntry::MenuHighlightBorder)) & 0xFFFFFF)
        << "the left frame line";

    w.file->hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(host->HasScreenCapture()) << "released with the menu loop";
    control.SetMenuBorder(Flat);
    w.Popup();
    EXPECT_EQ(desktop.captures, 1) << "a flat frame takes no picture of the screen";
}

TEST_F(MenuHostFixture, ShadowWithoutACaptureIsDrawnFlat)
{
    control.SetMenuBorder(FlatWithShadow);  // the platform gives no picture
    w.Popup();
    EXPECT_FALSE(host->HasScreenCapture());
    const QImage grab = w.file->grab().toImage();
    const int y = grab.height() / 2;
    // With no picture, the last column is the frame line, as a flat border draws it.
    EXPECT_EQ(grab.pixel(grab.width() - 1, y) & 0xFFFFFF,
              ToQRgb(control.Color(ColorEntry::MenuHighlightBorder)) & 0xFFFFFF);
}

TEST_F(MenuHostFixture, MenuBarItemIsHotOnlyStrictlyInside)
{
    WaitForBar(*host, w.file);
    QMenuBar* bar = w.window.menuBar();
    const QRect local = bar->actionGeometry(w.file->menuAction());
    const QPoint origin = bar->mapToGlobal(local.topLeft());
    desktop.pointer = origin;  // on the edge
    host->TrackMenuBarHot(&w.window);
    // The title's top-left corner does not count as inside, so nothing becomes hot and no poll
    // timer starts.
    EXPECT_EQ(host->HotItem(), nullptr);
    EXPECT_FALSE(host->NcTimer().isActive());

    // One pixel inside makes File hot and starts the poll timer at 50 ms.
    desktop.pointer = origin + QPoint(1, 1);
    host->TrackMenuBarHot(&w.window);
    EXPECT_EQ(host->HotItem(), w.file->menuAction());
    EXPECT_TRUE(host->NcTimer().isActive());
    EXPECT_EQ(host->NcTimer().interval(), 50);
    w.window.menuBar()->grab().toImage().save(QDir(BuildFolder()).filePath(QStringLiteral("menu-host-bar-hot.png")));

    // The pointer leaves: the next poll clears the bar and stops.
    desktop.pointer = QPoint(-50, -50);
    WaitUntil([&] { return host->HotItem() == nullptr && !host->NcTimer().isActive(); });
    EXPECT_EQ(host->HotItem(), nullptr);
    EXPECT_FALSE(host->NcTimer().isActive());
}

TEST_F(MenuHostFixture, HotItemIsFramedWithFlatBorders)
{
    control.SetMenuBorder(Flat);
    WaitForBar(*host, w.file);
    QMenuBar* bar = w.window.menuBar();
    const QRect title = bar->actionGeometry(w.file->menuAction());
    desktop.pointer = bar->mapToGlobal(title.center());
    host->TrackMenuBarHot(&w.window);
    ASSERT_EQ(host->HotItem(), w.file->menuAction());
    const QImage image = bar->grab().toImage();
    const QRgb frame = ToQRgb(control.Color(ColorEntry::MenuHighlightBorder)) & 0xFFFFFF;
    // Left, right and bottom edges of the hot title are drawn in MenuHighlightBorder.
    EXPECT_EQ(image.pixel(title.left(), title.center().y()) & 0xFFFFFF, frame);
    EXPECT_EQ(image.pixel(title.right(), title.center().y()) & 0xFFFFFF, frame);
    EXPECT_EQ(image.pixel(title.center().x(), title.bottom()) & 0xFFFFFF, frame) << "closed while no menu is open";
}

TEST_F(MenuHostFixture, RightToLeftRunsTheBarFromTheRightAndBack)
{
    QMenu* edit = w.window.menuBar()->addMenu(QStringLiteral("&Edit"));
    WaitForBar(*host, edit);
    QMenuBar* bar = w.window.menuBar();
    const auto fileBeforeEdit = [&] {
        // File precedes Edit when its title's x is smaller.
        return bar->actionGeometry(w.file->menuAction()).x() < bar->actionGeometry(edit->menuAction()).x();
    };
    EXPECT_TRUE(fileBeforeEdit());
    control.SetRightToLeft(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(fileBeforeEdit());
    EXPECT_GT(bar->actionGeometry(w.file->menuAction()).x(), bar->width() / 2) << "File at the right end";
    bar->grab().toImage().save(QDir(BuildFolder()).filePath(QStringLiteral("menu-host-bar-rtl.png")));
    control.SetRightToLeft(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fileBeforeEdit());
}

TEST(MenuHostTooltip, BalloonCornersShowWhatLiesBehind)
{
    menutest::App();
    QWidget parent;
    CTooltip tip;
    ASSERT_TRUE(tip.Init(&parent));
    // With zero delay, the balloon shows after the first relayed move.
    tip.SetInitialDelay(0);
    tip.AddTool(&parent, true, 0, 0, 0, 0, QStringLiteral("Opens a file"));
    tip.RelayMouseMove(QPoint(40, 40));
    WaitUntil([&] { return tip.IsShowing(); });
    ASSERT_TRUE(tip.IsShowing());
    const QImage balloon = tip.hwnd()->grab().toImage();
    balloon.save(QDir(BuildFolder()).filePath(QStringLiteral("menu-host-tooltip-balloon.png")));
    // The balloon's corner pixels are fully transparent and its centre opaque; without the balloon
    // style the corners are filled.
    EXPECT_EQ(qAlpha(balloon.pixel(0, 0)), 0) << "a rounded corner";
    EXPECT_EQ(qAlpha(balloon.pixel(balloon.width() - 1, balloon.height() - 1)), 0);
    EXPECT_EQ(qAlpha(balloon.pixel(balloon.width() / 2, balloon.height() / 2)), 255);
    tip.SetBalloonStyle(false);
    const QImage rectangle = tip.hwnd()->grab().toImage();
    EXPECT_EQ(qAlpha(rectangle.pixel(0, 0)), 255) << "the plain frame fills its corners";
}

TEST(MenuHostProfile, HotTrackingFollowsTheDesktopSettingUnlessTheSystemIsOld)
{
    // With the desktop's hot tracking off, a bar item becomes hot only when legacyNt is set.
    for (const bool legacy : {false, true}) {
        FakeDesktop desktop;
        FileWindow w;
        Torvane control(menutest::ClassicEnvironment());
        HostProfile profile = desktop.Profile();
        profile.hotTracking = false;
        profile.os.legacyNt = legacy;
        MenuHost host(control, &w.window, profile);
        control.InitProperties();
        WaitForBar(host, w.file);
        QMenuBar* bar = w.window.menuBar();
        desktop.pointer = bar->mapToGlobal(bar->actionGeometry(w.file->menuAction()).center());
        host.TrackMenuBarHot(&w.window);
        EXPECT_EQ(host.HotItem() != nullptr, legacy) << legacy;
    }
}

TEST(MenuHostProfile, MenuAnimationIsOffWhileActiveAndRestoredAfter)
{
    FakeDesktop desktop;
    FileWindow w;
    Torvane control(menutest::ClassicEnvironment());
    auto host = std::make_unique<MenuHost>(control, &w.window, desktop.Profile());
    control.InitProperties();
    EXPECT_TRUE(host->SavedMenuAnimation());
    // Activation turns the desktop animation off; deactivating the application restores it,
    // reactivating turns it off again, and Terminate restores it.
    host->OnActivate();
    EXPECT_FALSE(desktop.animation);
    host->OnActivateApp(false);
    EXPECT_TRUE(desktop.animation) << "deactivation gives it back";
    host->OnActivateApp(true);
    EXPECT_FALSE(desktop.animation);
    host->Terminate();
    EXPECT_TRUE(desktop.animation) << "the end gives it back";
}

TEST(MenuHostProfile, ThePlatformSwitchIsTheApplicationsMenuEffect)
{
    FileWindow w;
    // Effects show only while the general switch is on.
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, true);
    Torvane control(menutest::ClassicEnvironment());
    // The platform profile works through the application's UI_AnimateMenu effect.
    MenuHost host(control, &w.window, HostProfile::ForPlatform());
    control.InitProperties();
    host.OnActivate();
    EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
    host.OnActivateApp(false);
    EXPECT_TRUE(QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
    host.OnActivateApp(true);
    host.Terminate();
    EXPECT_TRUE(QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
    // Both effects are switched off at the end, so later tests do not start with them on.
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    QApplication::setEffectEnabled(Qt::UI_General, false);
}

TEST(MenuHostProfile, OldSystemsKeepTheAnimationOnApplicationSwitches)
{
    FakeDesktop desktop;
    FileWindow w;
    Torvane control(menutest::ClassicEnvironment());
    HostProfile profile = desktop.Profile();
    profile.os.legacyNt = true;
    MenuHost host(control, &w.window, profile);
    control.InitProperties();
    // With legacyNt, activating the application leaves the animation on.
    host.OnActivateApp(true);
    EXPECT_TRUE(desktop.animation);
    host.OnActivate();
    EXPECT_FALSE(desktop.animation) << "activation of the window still switches it";
    host.Terminate();
    EXPECT_TRUE(desktop.animation);
}

TEST(MenuHostProfile, AnimationNotReadOnTheOldestVersion)
{
    FakeDesktop desktop;
    desktop.animation = false;
    FileWindow w;
    Torvane control(menutest::ClassicEnvironment());
    HostProfile profile = desktop.Profile();
    // Version 1.0 keeps the default of true although the desktop has the animation off, while a
    // host with the current profile reads false.
    profile.os.version = 1.0;
    MenuHost host(control, &w.window, profile);
    EXPECT_TRUE(host.SavedMenuAnimation()) << "the setting is not read, the default stands";
    HostProfile current = desktop.Profile();
    MenuHost other(control, &w.window, current);
    EXPECT_FALSE(other.SavedMenuAnimation());
    // Both hosts on the same window are terminated, the later one first.
    other.Terminate();
    host.Terminate();
}

TEST_F(MenuHostFixture, TerminationLeavesPlainMenusThatStillWork)
{
    // The router's window count before the popup, compared after termination.
    const int before = SubclassWnd::ForThread().WindowCount();
    w.Popup();
    w.file->hide();
    QCoreApplication::processEvents();
    // Opening the menu subclasses it, so the checks after Terminate show that the subclassing was
    // undone.
    EXPECT_TRUE(SubclassWnd::ForThread().IsWindowSubclassed(w.file));
    host->Terminate();

    SubclassWnd& router = SubclassWnd::ForThread();
    // After Terminate, none of the window, its bar or File is watched, the control holds no items,
    // the host keeps no hooked widgets or styles on them, and the action's item number is gone.
    for (QObject* watched : {static_cast<QObject*>(&w.window), static_cast<QObject*>(w.window.menuBar()),
                             static_cast<QObject*>(w.file)}) {
        EXPECT_FALSE(router.IsWindowSubclassed(watched));
    }
    EXPECT_LT(router.WindowCount(), before + 1);
    EXPECT_EQ(control.Items().Count(), 0U);
    EXPECT_TRUE(host->HookedWidgets().isEmpty());
    EXPECT_NE(w.file->style(), host->Style());
    EXPECT_NE(w.window.menuBar()->style(), host->Style());
    EXPECT_FALSE(w.open->property(kItemDataProperty).isValid());

    // The menu still works plainly: Down then Return triggers Open, and no attributes event fires
    // because nothing is converted.
    QSignalSpy opened(w.open, &QAction::triggered);
    QSignalSpy attributes(&control, &Torvane::SetMenuItemAttributes);
    w.Popup();
    ASSERT_TRUE(w.file->isVisible());
    QTest::keyClick(w.file, Qt::Key_Down);
    QTest::keyClick(w.file, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(attributes.count(), 0);
}

TEST_F(MenuHostFixture, ItemsOfAMenuThatEndsAreDropped)
{
    // A submenu Recent with one action, opened beside File.
    QMenu* recent = w.file->addMenu(QStringLiteral("&Recent"));
    recent->addAction(QStringLiteral("song.mid"));
    w.Popup();
    recent->popup(QPoint(200, 60));
    // The bar's deferred conversion is done before the count.
    WaitForBar(*host, w.file);
    ASSERT_TRUE(host->Converter().ItemOf(recent->actions().first()));
    // Deleting Recent must drop exactly one item from the collection.
    const size_t before = control.Items().Count();
    recent->hide();
    delete recent;
    QCoreApplication::processEvents();
    EXPECT_EQ(control.Items().Count(), before - 1);
}

TEST_F(MenuHostFixture, DisabledControlConvertsNothing)
{
    WaitForBar(*host, w.file);
    // Once the control is disabled, opening File raises no attributes event and Open gets no item.
    control.SetEnabled(false);
    QSignalSpy attributes(&control, &Torvane::SetMenuItemAttributes);
    w.Popup();
    EXPECT_EQ(attributes.count(), 0);
    EXPECT_FALSE(host->Converter().ItemOf(w.open));
}

TEST_F(MenuHostFixture, RegisteredWindowsAreKeptOnceAndLetGo)
{
    // Null and the host's own window are not added to the registered list.
    host->RegisterWindowMenu(nullptr);
    host->RegisterWindowMenu(&w.window);
    EXPECT_TRUE(host->RegisteredWindows().isEmpty());

    auto other = std::make_unique<QMainWindow>();
    QMenu* tools = other->menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(QStringLiteral("&Sort"));
    host->RegisterWindowMenu(other.get());
    // Registering twice keeps one entry; the window's menus are subclassed and given the host's
    // style.
    host->RegisterWindowMenu(other.get());
    EXPECT_EQ(host->RegisteredWindows().size(), 1);
    EXPECT_TRUE(SubclassWnd::ForThread().IsWindowSubclassed(tools));
    EXPECT_EQ(tools->style(), host->Style());

    // true as the second argument unregisters the window, removing its subclassing and style.
    host->RegisterWindowMenu(other.get(), true);
    EXPECT_TRUE(host->RegisteredWindows().isEmpty());
    EXPECT_FALSE(SubclassWnd::ForThread().IsWindowSubclassed(tools));
    EXPECT_NE(tools->style(), host->Style());

    host->RegisterWindowMenu(other.get());
    // Destroying a registered window removes it from the list.
    other.reset();
    EXPECT_TRUE(host->RegisteredWindows().isEmpty()) << "a window that ends is unregistered";
}

TEST(MenuHostProfile, CaptureScreenIsAlwaysRefused)
{
    Torvane control(menutest::ClassicEnvironment());
    try {
        control.CaptureScreen();
        FAIL() << "refused";
    } catch (const ControlError& e) {
        // The refusal is a ControlError with a fixed number, source and description.
        EXPECT_EQ(e.Number(), static_cast<int>(0x80040000u));
        EXPECT_EQ(e.Source(), QStringLiteral("Torvane"));
        EXPECT_EQ(e.Description(), QStringLiteral("Call to undocumented function CaptureScreen"));
    }
}

TEST_F(MenuHostFixture, ImageListPicturesByCleanCaption)
{
    MenuImageList list;
    const PicturePtr exitPicture = menutest::SolidPicture(16, qRgb(200, 0, 0));
    // The list is keyed EXIT, and the item for E&xit gets that picture, so the caption is matched
    // without its ampersand or case.
    list.Add(QStringLiteral("EXIT"), exitPicture);
    control.SetImageList(&list);
    w.Popup();
    const MenuItemPtr exit = host->Converter().ItemOf(w.exit);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->Picture(), exitPicture);
    const QImage grab = w.file->grab().toImage();
    const QRect rect = w.file->actionGeometry(w.exit);
    bool red = false;
    // The red picture should show within the first 24 columns of Exit's middle row.
    for (int x = rect.left(); x < rect.left() + 24; ++x) {
        red |= (grab.pixel(x, rect.center().y()) & 0xFFFFFF) == (qRgb(200, 0, 0) & 0xFFFFFF);
    }
    EXPECT_TRUE(red) << "the picture is drawn in the item's picture column";
}

}  // namespace
