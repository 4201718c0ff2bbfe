// The main window's menus as a user meets them, offscreen and read back by
// pixels: popup frames, submenu arrows, the open title of the bar, the keys
// that move along the bar, pictures from the optional resource folder and
// the desktop's colours. Pictures of the menus go into the build tree.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ColorUtils.h"
#include "MainWindowFixture.h"
#include "MenuGrabs.h"
#include "MenuHost.h"
#include "Torvane.h"
#include "foundation/ProgramFolder.h"
#include "mainwindow/windows/MenuControlHosting.h"
#include "support/WaitUntil.h"

namespace kantibo::test {
namespace {

QRgb Role(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) {
    return QApplication::palette("QMenu").color(group, role).rgb() & 0xFFFFFF;
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

int CountOf(const QImage& image, const QRect& area, QRgb color) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += At(image, x, y) == color ? 1 : 0;
    return n;
}

// The menu control converts the bar a few milliseconds after it attaches.
void WaitForConvertedBar(frmKantibo& window) {
    torvane::MenuHost& host = window.Torvane1().Host();
    const QAction* file = MenuNamed(window, "mnuFile")->menuAction();
    WaitUntil([&] { return !host.MdiTimer().isActive() && host.Converter().ItemOf(file); });
}

// Where a submenu arrow shows: the right end of an item.
QRect ArrowArea(const QRect& item) { return QRect(item.right() - 15, item.top(), 14, item.height()); }

// How light a colour looks (sRGB relative luminance) and the contrast of
// two colours, from 1 (alike) to 21 (black on white).
double Luminance(QRgb c) {
    const auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A submenu arrow as the user sees it: a solid triangle pointing right,
// rows of 1, 2, 3, 4, 3, 2 and 1 pixels, each row set off from the pixel
// that follows it. Gives the least contrast between the arrow and the
// pixels beside its rows, or 0 when no such triangle is in the area.
double ArrowContrast(const QImage& image, const QRect& area) {
    constexpr int kWidths[] = {1, 2, 3, 4, 3, 2, 1};
    for (int top = area.top(); top + 7 <= area.bottom(); ++top)
        for (int left = area.left() + 1; left + 5 <= area.right(); ++left) {
            const QRgb arrow = At(image, left, top);
            double least = 21.0;
            bool triangle = true;
            for (int row = 0; row < 7 && triangle; ++row) {
                const int y = top + row;
                for (int x = left; x < left + kWidths[row]; ++x) triangle = triangle && At(image, x, y) == arrow;
                const QRgb after = At(image, left + kWidths[row], y);
                triangle = triangle && after != arrow;
                least = std::min({least, Contrast(arrow, after), Contrast(arrow, At(image, left - 1, y))});
            }
            if (triangle) return least;
        }
    return 0;
}

class MainWindowMenuLook : public ::testing::Test {
protected:
    MainWindowMenuLook() {
        window = fixture.LoadedWindow();
        window->resize(760, 560);
        window->show();
        WaitForConvertedBar(*window);
    }
    ~MainWindowMenuLook() override { CloseMenus(); }

    QMenuBar* Bar() { return window->menuBar(); }
    torvane::Torvane& Control() { return window->Torvane1().Control(); }
    // Drops a menu down from its title on the bar, as a click does.
    QMenu* OpenFromBar(const char* name) {
        QMenu* menu = MenuNamed(*window, name);
        Bar()->setActiveAction(menu->menuAction());
        WaitUntil([&] { return menu->isVisible(); });
        return menu;
    }
    QMenu* OpenSetup() {
        QMenu* toolbars = OpenFromBar("mnuToolbars");
        toolbars->setActiveAction(ActionNamed(*window, "mnuSetup")->menu()->menuAction());
        QTest::keyClick(toolbars, Qt::Key_Right);
        QMenu* setup = MenuNamed(*window, "mnuSetup");
        WaitUntil([&] { return setup->isVisible(); });
        return setup;
    }
    void CloseMenus() {
        for (QMenu* menu : window->findChildren<QMenu*>())
            if (menu->isVisible()) menu->hide();
        QTest::qWait(10);
    }
    void Save(std::initializer_list<QMenu*> menus, const char* name) {
        EXPECT_TRUE(WindowWithMenus(*window, menus).save(QString::fromLatin1(name), "PNG")) << name;
    }

    MainWindowFixture fixture;
    std::unique_ptr<frmKantibo> window;
};

// The raised frame of a popup: a light ring inside a lighter top and left,
// two dark rings along the bottom and right, then the menu colour.
void ExpectRaisedFrame(QMenu& menu, const char* which) {
    const QImage image = menu.grab().toImage();
    const int w = image.width();
    const int h = image.height();
    const int x = w / 2;
    const int y = h / 2;
    SCOPED_TRACE(which);
    EXPECT_EQ(At(image, 0, y), Role(QPalette::Midlight)) << "outer left";
    EXPECT_EQ(At(image, 1, y), Role(QPalette::Light)) << "inner left";
    EXPECT_EQ(At(image, x, 1), Role(QPalette::Light)) << "inner top";
    EXPECT_EQ(At(image, w - 1, y), Role(QPalette::Shadow)) << "outer right";
    EXPECT_EQ(At(image, w - 2, y), Role(QPalette::Dark)) << "inner right";
    EXPECT_EQ(At(image, x, h - 1), Role(QPalette::Shadow)) << "outer bottom";
    EXPECT_EQ(At(image, x, h - 2), Role(QPalette::Dark)) << "inner bottom";
}

TEST_F(MainWindowMenuLook, OpenTitleIsPressedAndRightMovesToTheNextMenu) {
    QMenu* file = OpenFromBar("mnuFile");
    ASSERT_TRUE(file->isVisible());
    ExpectRaisedFrame(*file, "File");

    // The open title sinks in: dark on its top and left, light on its
    // bottom and right; a closed title shows no edge.
    const QImage bar = Bar()->grab().toImage();
    const QRect title = Bar()->actionGeometry(file->menuAction());
    EXPECT_EQ(At(bar, title.left(), title.center().y()), Role(QPalette::Dark));
    EXPECT_EQ(At(bar, title.center().x(), title.top()), Role(QPalette::Dark));
    EXPECT_EQ(At(bar, title.right(), title.center().y()), Role(QPalette::Light));
    const QRect closed = Bar()->actionGeometry(MenuNamed(*window, "mnuGoTo")->menuAction());
    EXPECT_NE(At(bar, closed.left(), closed.center().y()), Role(QPalette::Dark));

    QTest::keyClick(file, Qt::Key_Right);
    QMenu* goTo = MenuNamed(*window, "mnuGoTo");
    WaitUntil([&] { return goTo->isVisible() && !file->isVisible(); });
    EXPECT_EQ(Bar()->activeAction(), goTo->menuAction());
    EXPECT_TRUE(goTo->isVisible());
    EXPECT_FALSE(file->isVisible());
    QTest::keyClick(goTo, Qt::Key_Left);
    WaitUntil([&] { return file->isVisible(); });
    EXPECT_TRUE(file->isVisible()) << "and Left back again";
}

TEST_F(MainWindowMenuLook, ItemsThatOpenASubmenuShowAnArrowInTheTextColours) {
    QMenu* setup = OpenSetup();
    QMenu* toolbars = MenuNamed(*window, "mnuToolbars");
    ASSERT_TRUE(toolbars->isVisible());
    ASSERT_TRUE(setup->isVisible());
    ExpectRaisedFrame(*toolbars, "Toolbars");
    ExpectRaisedFrame(*setup, "Setup");
    Save({toolbars, setup}, "frmKantibo-menu-toolbars-setup.png");

    const QImage image = toolbars->grab().toImage();
    const QRgb text = Role(QPalette::WindowText);
    const auto arrow = [&](const char* name, QRgb color) {
        return CountOf(image, ArrowArea(toolbars->actionGeometry(ActionNamed(*window, name)->menu()->menuAction())),
                       color);
    };
    const QRect open = toolbars->actionGeometry(ActionNamed(*window, "mnuSetup")->menu()->menuAction());
    EXPECT_GE(ArrowContrast(image, ArrowArea(open)), 3.0) << "the open item's arrow stands out from its highlight";
    for (const char* name : {"mnuMidiVolume", "mnuView", "mnuPlayBar", "mnuPlayList"})
        EXPECT_GE(arrow(name, text), 10) << name;
    const QRect pcVolume = toolbars->actionGeometry(ActionNamed(*window, "mnuPCVolume"));
    EXPECT_EQ(CountOf(image, ArrowArea(pcVolume), text), 0) << "an item without a submenu has no arrow";
}

// Every highlight style, the default gradient into the menu colour among
// them: the arrow of the highlighted item stands out from what lies beside
// it by at least 3:1.
TEST_F(MainWindowMenuLook, TheHighlightedItemsArrowStandsOutInEveryHighlightStyle) {
    const int initial = Control().HighlightStyle();
    for (int style = torvane::Plain; style <= torvane::Office2003; ++style) {
        SCOPED_TRACE(style);
        Control().SetHighlightStyle(style);
        QMenu* setup = OpenSetup();
        QMenu* toolbars = MenuNamed(*window, "mnuToolbars");
        ASSERT_TRUE(setup->isVisible());
        if (style == initial) Save({toolbars, setup}, "frmKantibo-menu-highlighted-arrow.png");
        const QImage image = toolbars->grab().toImage();
        const QRect open = toolbars->actionGeometry(ActionNamed(*window, "mnuSetup")->menu()->menuAction());
        EXPECT_GE(ArrowContrast(image, ArrowArea(open)), 3.0);
        const QRect view = toolbars->actionGeometry(ActionNamed(*window, "mnuView")->menu()->menuAction());
        EXPECT_GE(ArrowContrast(image, ArrowArea(view)), 3.0) << "and an item that is not highlighted";
        CloseMenus();
    }
}

TEST_F(MainWindowMenuLook, PicturesInNormalAndFlatBorders) {
    ActionNamed(*window, "mnuView")->menu()->menuAction()->setEnabled(false);
    ActionNamed(*window, "mnuSaveAs")->setEnabled(false);
    struct Border {
        int value;
        const char* name;
    };
    for (const Border border : {Border{torvane::Normal, "normal"}, Border{torvane::Flat, "flat"}}) {
        Control().SetMenuBorder(border.value);
        const std::string suffix = std::string("-") + border.name + ".png";
        QMenu* file = OpenFromBar("mnuFile");
        ASSERT_TRUE(file->isVisible());
        Save({file}, ("frmKantibo-menu-file" + suffix).c_str());
        CloseMenus();
        QMenu* setup = OpenSetup();
        QMenu* toolbars = MenuNamed(*window, "mnuToolbars");
        ASSERT_TRUE(setup->isVisible());
        Save({toolbars, setup}, ("frmKantibo-menu-setup" + suffix).c_str());

        // The disabled View: its arrow takes the disabled text colour.
        toolbars->setActiveAction(ActionNamed(*window, "mnuPCVolume"));
        QTest::qWait(20);
        Save({toolbars}, ("frmKantibo-menu-disabled" + suffix).c_str());
        const QImage image = toolbars->grab().toImage();
        const QRect view = toolbars->actionGeometry(ActionNamed(*window, "mnuView")->menu()->menuAction());
        EXPECT_GE(CountOf(image, ArrowArea(view), Role(QPalette::Text, QPalette::Disabled)), 10) << border.name;
        CloseMenus();
    }
}

TEST_F(MainWindowMenuLook, APaletteChangeReachesTheMenus) {
    OpenFromBar("mnuFile");
    CloseMenus();
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Window, QColor(250, 230, 200));
    QApplication::setPalette(changed);
    QTest::qWait(20);
    QMenu* file = OpenFromBar("mnuFile");
    const QImage image = file->grab().toImage();
    QApplication::setPalette(before);
    const QRect exit = file->actionGeometry(ActionNamed(*window, "mnuExit"));
    EXPECT_EQ(At(image, exit.right() - 20, exit.center().y()), qRgb(250, 230, 200) & 0xFFFFFF);
}

// A resource folder in the program folder that KANTIBO_HOME names, with
// the given strings and pictures of one colour each; the main window is
// loaded there and shown.
class MainWindowMenuResources : public ::testing::Test {
protected:
    void WriteResources(const char* strings, std::initializer_list<std::pair<const char*, QRgb>> pictures) {
        const QDir res(QString::fromStdString(fixture.folder.file("TorvaneRes")));
        ASSERT_TRUE(QDir().mkpath(res.path()));
        QFile file(res.filePath("strings.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(strings);
        file.close();
        for (const auto& [name, color] : pictures) {
            QImage icon(16, 16, QImage::Format_ARGB32);
            icon.fill(color);
            ASSERT_TRUE(icon.save(res.filePath(QString::fromLatin1(name) + ".png")));
        }
    }
    void OpenWindow() {
        ::setenv("KANTIBO_HOME", fixture.folder.path().c_str(), 1);
        MainWindowServices services = fixture.Services();
        services.programFolder = ProgramFolder();
        ::unsetenv("KANTIBO_HOME");
        window = std::make_unique<frmKantibo>(services);
        window->Form_Load({});
        window->show();
        WaitForConvertedBar(*window);
    }
    QMenu* OpenFromBar(const char* name) {
        QMenu* menu = MenuNamed(*window, name);
        window->menuBar()->setActiveAction(menu->menuAction());
        WaitUntil([&] { return menu->isVisible(); });
        return menu;
    }

    MainWindowFixture fixture;
    std::unique_ptr<frmKantibo> window;
};

// An icon for "&Kelvo", which the main window's own pictures leave out.
TEST_F(MainWindowMenuResources, TheResourceFolderInTheProgramFolderGivesItemsTheirPictures) {
    WriteResources("1000\tKELVO\\nStarts Kelvo\\nKELVO\n", {{"KELVO_I", qRgb(0, 200, 0)}});
    OpenWindow();
    QMenu* goTo = OpenFromBar("mnuGoTo");
    ASSERT_TRUE(goTo->isVisible());
    const QImage image = goTo->grab().toImage();
    EXPECT_GE(CountOf(image, goTo->actionGeometry(ActionNamed(*window, "mnuKelvo")), qRgb(0, 200, 0) & 0xFFFFFF), 100);
    goTo->hide();
}

// The folder's check picture marks a checked item in place of the mark the
// main window draws itself.
TEST_F(MainWindowMenuResources, TheResourceFoldersCheckMarkMarksACheckedItem) {
    const QRgb mark = qRgb(200, 0, 160);
    WriteResources("", {{"CHECKMARK_I", mark}});
    OpenWindow();
    QAction* hide = ActionNamed(*window, "mnuHideFileDetails");
    QAction* grid = ActionNamed(*window, "mnuHideGridlines");
    hide->setChecked(true);
    grid->setChecked(false);
    QMenu* appearance = MenuNamed(*window, "mnuAppearance");
    appearance->popup(window->mapToGlobal(QPoint(150, window->menuBar()->height())));
    WaitUntil([&] { return appearance->isVisible(); });
    ASSERT_TRUE(appearance->isVisible());
    EXPECT_TRUE(WindowWithMenus(*window, {appearance}).save("frmKantibo-menu-resource-checkmark.png", "PNG"));
    const QImage image = appearance->grab().toImage();
    EXPECT_GE(CountOf(image, appearance->actionGeometry(hide), mark & 0xFFFFFF), 200) << "the folder's mark";
    EXPECT_EQ(CountOf(image, appearance->actionGeometry(grid), mark & 0xFFFFFF), 0) << "unchecked: no mark";
    appearance->hide();
}

}  // namespace
}  // namespace kantibo::test
