// Every window that keeps its place comes back where the user left it, run
// after run, under a real window manager: one frames a window only after it
// is shown, which is where a window placed by its frame corner can slip by
// the height of its title bar. The tests run themselves again on a fresh
// Xvfb display with openbox, on the xcb platform (this program otherwise
// runs offscreen, where windows have no frame), and read each window's
// place from the X server.

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QWindow>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "../styles/StyleFixture.h"
#include "MainWindowFixture.h"
#include "core/ReadPass.h"
#include "foundation/FormPosition.h"
#include "platform/windows/FormPositionWindow.h"
#include "support/FakeWebBrowserControl.h"
#include "support/SectionStyle.h"
#include "support/xserver/WindowManagerState.h"
#include "support/xserver/XServerRun.h"

namespace kantibo {
namespace {

using namespace test;

constexpr const char* kUnderWindowManager = "KANTIBO_UNDER_WINDOW_MANAGER";

bool UnderWindowManager() { return qEnvironmentVariableIsSet(kUnderWindowManager); }

// Runs the current test again in a process of its own on a fresh Xvfb
// display once openbox manages it.
void RunUnderWindowManager() {
    RunThisTestOnItsOwnXServer({.width = 1600, .height = 1200, .windowManager = true,
                                .environment = {{kUnderWindowManager, "1"}}});
}

void Pump(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > std::chrono::milliseconds(kXServerWaitLimit).count()) return false;
        Pump(10);
    }
    return true;
}

xcb_connection_t* Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window manager's frame around the window: the window's topmost
// ancestor below the root. The window itself when it has no frame, none when
// the X server does not answer.
std::optional<xcb_window_t> FrameWindow(xcb_connection_t* connection, const QWidget& window) {
    xcb_window_t frame = static_cast<xcb_window_t>(window.winId());
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr);
        if (!tree) return std::nullopt;
        const bool top = tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (top) return frame;
        frame = parent;
    }
}

// The corner of the window's frame on the screen as the X server has it.
QPoint FrameCornerOnScreen(const QWidget& window) {
    xcb_connection_t* connection = Connection();
    const std::optional<xcb_window_t> frame = FrameWindow(connection, window);
    if (!frame) return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_translate_coordinates_reply_t* corner = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, *frame, root, 0, 0), nullptr);
    if (!corner) return {};
    const QPoint place(corner->dst_x, corner->dst_y);
    free(corner);
    return place;
}

// The window manager's frame around the window as the X server has it: its
// corner on the screen and its outer size, border included.
QRect FrameOnScreen(const QWidget& window) {
    xcb_connection_t* connection = Connection();
    const std::optional<xcb_window_t> frame = FrameWindow(connection, window);
    if (!frame) return {};
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, *frame), nullptr);
    if (!size) return {};
    const int border = 2 * size->border_width;
    const QSize outer(size->width + border, size->height + border);
    free(size);
    return QRect(FrameCornerOnScreen(window), outer);
}

// Every move asked for so far has been carried out by the window manager.
bool CaughtUp() { return WindowManagerCaughtUp(Connection(), kXServerWaitLimit); }

// Shown, exposed, framed by the window manager, and no longer moving. Each
// look at the frame waits for the window manager first: on a busy machine
// it can be kept from a move asked for a moment ago for longer than any
// pause, and the frame would look settled where it is about to leave.
bool Settled(const QWidget& window, QPoint& place) {
    if (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed()) return false;
    const bool frameless = window.windowFlags().testFlag(Qt::FramelessWindowHint);
    if (!frameless && window.windowHandle()->frameMargins().isNull()) return false;
    if (!CaughtUp()) return false;
    QPoint now = FrameCornerOnScreen(window);
    Pump(150);
    if (!CaughtUp() || FrameCornerOnScreen(window) != now) return false;
    place = now;
    return true;
}

QPoint PlaceWhenSettled(const QWidget& window, const std::string& name) {
    QPoint place;
    EXPECT_TRUE(WaitFor([&] { return Settled(window, place); })) << name << " never settled on the screen";
    return place;
}

// The windows that keep their place, each opened as its command opens it.
const std::vector<std::string> kPlacedWindows = {
    "frmOptions",   "frmBatch",     "frmVolume",      "frmPanView",     "frmAutoPanSetup", "frmEffectsView",
    "frmTempoView", "frmVoiceView", "frmFixes",       "frmMidiList",    "frmLyricView",    "frmMarkerView",
    "frmCasmView",  "frmOtsView",   "frmOTS",         "frmMfdView",     "frmBrowser",      "frmminiKantibo"};

// One start of the program: the main window over a loaded style, with the
// settings the last start wrote.
// The one settings file of every start: where the windows that open a store
// of their own find it too.
std::string SettingsFile(const TempFolder& kept) { return kept.file("config") + "/Kantibo/Kantibo.conf"; }

struct ProgramRun {
    explicit ProgramRun(const TempFolder& kept, bool defaultPositions = false) : f(SettingsFile(kept)) {
        // The windows that open a store of their own find the same file.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(kept.file("config")));
        f.m.player.Stopped = true;
        f.m.catalogue.TargetModel = "TYROS";
        MainWindowServices services = f.Services();
        services.webBrowser = FakeWebBrowserControls(&browser);
        window = std::make_unique<frmKantibo>(services);
        window->Form_Load({});
        window->LoadInstrumentList();
        window->LoadVoiceModes();
        // As the options file sets it at a start.
        window->findChild<QAction*>("mnuPosition")->setChecked(defaultPositions);
        window->PlaceWindow();
        window->show();
        LoadStyle(f.m, SectionStyleImage());
        f.m.file.CurrentFile = f.m.file.LoadedFile = f.folder.file("Pop.S042.T012.sty");
        EXPECT_EQ(ProcessMidiTrack(f.m, window->Ui(), PassMode::Read), "");
    }
    ~ProgramRun() {
        if (window) Exit();
    }

    QWidget* Open(const std::string& name) {
        if (name == "frmBrowser") {
            window->Context().openBrowser("");
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "frmBrowser" && top->isVisible()) return top;
            return nullptr;
        }
        window->Registry().Show(name);
        return window->Registry().Find(name);
    }

    // Closed as the title bar's close does it; the views that keep their
    // place only when their own Close closes them, by that button.
    void Close(QWidget* opened) {
        QPointer<QWidget> gone(opened);
        if (opened->objectName() == "frmCasmView" || opened->objectName() == "frmMfdView")
            opened->findChild<QPushButton*>("cmdClose")->click();
        else
            opened->close();
        Pump(50);
        if (gone) {
            EXPECT_FALSE(gone->isVisible());
        }
        // The compact player leaves the main window hidden.
        if (!window->isVisible()) window->show();
    }

    void Exit() {
        window->close();
        Pump(50);
        window.reset();
        Pump(50);
    }

    MainWindowFixture f;
    FakeWebBrowserControl* browser = nullptr;
    std::unique_ptr<frmKantibo> window;
};

// Where each window was first shown and where it was shown again after its
// close, in one run; `moves` moves windows once they are first shown.
struct RunPlaces {
    QPoint main;
    std::map<std::string, QPoint> first;
    std::map<std::string, QSize> firstFrame;
    std::map<std::string, QPoint> again;
};

// The frame corner a window's stored place names, in pixels.
QPoint StoredCorner(const TempFolder& kept, const std::string& name) {
    QtSettingsStore store(SettingsFile(kept));
    const auto place = ParseFormPosition(store.GetSetting(kFormPositionSection, name));
    return place ? QPoint(place->left / kTwipsPerPixel, place->top / kTwipsPerPixel) : QPoint(-1, -1);
}

RunPlaces OpenEveryWindowTwice(const TempFolder& kept, const std::map<std::string, QPoint>& moves) {
    RunPlaces places;
    ProgramRun run(kept);
    places.main = PlaceWhenSettled(*run.window, "frmKantibo");
    for (const std::string& name : kPlacedWindows) {
        QWidget* opened = run.Open(name);
        if (!opened) {
            ADD_FAILURE() << name << " did not open";
            continue;
        }
        places.first[name] = PlaceWhenSettled(*opened, name);
        places.firstFrame[name] = FrameOnScreen(*opened).size();
        if (auto move = moves.find(name); move != moves.end()) {
            // As the user drags it: the window manager moves the frame, and
            // tells the program before the user can reach the close button.
            opened->move(move->second);
            EXPECT_TRUE(WaitFor([&] {
                return FrameCornerOnScreen(*opened) == move->second &&
                       opened->windowHandle()->frameGeometry().topLeft() == move->second;
            })) << name;
        }
        const QPoint left = FrameCornerOnScreen(*opened);
        run.Close(opened);
        EXPECT_EQ(StoredCorner(kept, name), left) << name << ": the place stored at its close";
        QWidget* reopened = run.Open(name);
        if (!reopened) {
            ADD_FAILURE() << name << " did not open again";
            continue;
        }
        places.again[name] = PlaceWhenSettled(*reopened, name);
        run.Close(reopened);
    }
    EXPECT_TRUE(run.f.messages.messages.empty()) << run.f.messages.messages.front();
    return places;
}

bool WindowManagerFrames() {
    QWidget probe;
    probe.resize(200, 100);
    probe.show();
    const bool framed = WaitFor(
        [&] { return probe.windowHandle()->isExposed() && !probe.windowHandle()->frameMargins().isNull(); });
    probe.close();
    return framed;
}

TEST(WindowPlaces, EveryWindowComesBackWhereItWasLeftRunAfterRun) {
    App();
    if (!UnderWindowManager()) return RunUnderWindowManager();
    ASSERT_TRUE(WindowManagerFrames()) << "openbox did not frame a window";
    TempFolder kept;
    const std::map<std::string, QPoint> moves = {{"frmMarkerView", {100, 120}}, {"frmVoiceView", {430, 210}}};

    const RunPlaces first = OpenEveryWindowTwice(kept, moves);
    // With nothing stored yet, a window with no place of its own design
    // opens centred on the screen by its frame, in whole twips.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const std::string name : {"frmOptions", "frmBatch", "frmMidiList", "frmLyricView"}) {
        const QSize frame = first.firstFrame.at(name);
        const QPoint centred(((screen.width() - frame.width()) * kTwipsPerPixel / 2) / kTwipsPerPixel,
                             ((screen.height() - frame.height()) * kTwipsPerPixel / 2) / kTwipsPerPixel);
        EXPECT_EQ(first.first.at(name), centred) << name << " first opened, framed " << frame.width() << "x"
                                                 << frame.height();
    }
    for (const std::string& name : kPlacedWindows) {
        const auto moved = moves.find(name);
        const QPoint left = moved == moves.end() ? first.first.at(name) : moved->second;
        EXPECT_EQ(first.again.at(name), left) << name << " reopened in the same run";
    }
    for (int start = 2; start <= 3; ++start) {
        const RunPlaces later = OpenEveryWindowTwice(kept, {});
        EXPECT_EQ(later.main, first.main) << "frmKantibo at start " << start;
        for (const std::string& name : kPlacedWindows) {
            EXPECT_EQ(later.first.at(name), first.again.at(name)) << name << " at start " << start;
            EXPECT_EQ(later.again.at(name), first.again.at(name)) << name << " reopened at start " << start;
        }
    }
}

// With "&Restore default form positions" checked, the windows with a place
// of their own design open there, by the corner of their frame, whatever was
// stored.
TEST(WindowPlaces, DefaultPositionsPutEachWindowAtItsDesignPlace) {
    App();
    if (!UnderWindowManager()) return RunUnderWindowManager();
    ASSERT_TRUE(WindowManagerFrames()) << "openbox did not frame a window";
    TempFolder kept;
    OpenEveryWindowTwice(kept, {{"frmVoiceView", {430, 210}}, {"frmMarkerView", {100, 120}}});

    ProgramRun run(kept, true);
    const QRect screen = run.window->screen()->geometry();
    const QPoint main = PlaceWhenSettled(*run.window, "frmKantibo");
    // 12,500 twips wide, centred, 165 twips from the top.
    EXPECT_EQ(main, QPoint((screen.width() * kTwipsPerPixel - 12500) / 2 / kTwipsPerPixel, 165 / kTwipsPerPixel));
    const int mainWidth = run.window->width();
    const int mainHeight = run.window->frameGeometry().height();
    const int atRightEdge = screen.width() - 50 / kTwipsPerPixel;
    // Each window's design place from its frame as the X server has it.
    const std::map<std::string, std::function<QPoint(const QRect&)>> designPlaces = {
        {"frmVoiceView", [](const QRect&) { return QPoint(1000 / kTwipsPerPixel, 1000 / kTwipsPerPixel); }},
        // 100 twips from the left; the frame's bottom 1,000 twips above the
        // bottom of the screen.
        {"frmVolume",
         [&](const QRect& frame) {
             return QPoint(100 / kTwipsPerPixel, screen.height() - frame.height() - 1000 / kTwipsPerPixel);
         }},
        // 100 twips from the top, the frame's right edge 50 from the screen's.
        {"frmPanView", [&](const QRect& frame) { return QPoint(atRightEdge - frame.width(), 100 / kTwipsPerPixel); }},
        {"frmEffectsView",
         [&](const QRect& frame) { return QPoint(atRightEdge - frame.width(), 100 / kTwipsPerPixel); }},
        // At the right edge, level with the middle of the main window.
        {"frmTempoView",
         [&](const QRect& frame) { return QPoint(atRightEdge - frame.width(), main.y() + mainHeight / 2); }},
        // Over the right of the main window, level with its top.
        {"frmMarkerView",
         [&](const QRect&) { return QPoint(main.x() + mainWidth - 7000 / kTwipsPerPixel, main.y()); }},
    };
    for (const auto& [name, designPlace] : designPlaces) {
        QWidget* opened = run.Open(name);
        ASSERT_NE(opened, nullptr) << name;
        const QPoint place = PlaceWhenSettled(*opened, name);
        const QRect frame = FrameOnScreen(*opened);
        EXPECT_EQ(place, designPlace(frame)) << name;
        // The screen as the user sees it, frames drawn by the window manager.
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
            QString::fromStdString("window-places-default-" + name + ".png"), "PNG"));
        run.Close(opened);
    }
    // The voice search, opened by the voice view's Find: 6,000 twips right
    // of and 2,200 below the voice view's corner.
    QWidget* voiceView = run.Open("frmVoiceView");
    ASSERT_NE(voiceView, nullptr);
    const QPoint viewCorner = PlaceWhenSettled(*voiceView, "frmVoiceView");
    voiceView->findChild<QPushButton*>("cmdFind")->click();
    QWidget* search = run.window->Registry().Find("frmSearch");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(PlaceWhenSettled(*search, "frmSearch"),
              viewCorner + QPoint(6000 / kTwipsPerPixel, 2200 / kTwipsPerPixel));
    run.Close(search);
    run.Close(voiceView);

    // The compact player: 20 twips below the top of the screen.
    QWidget* compact = run.Open("frmminiKantibo");
    ASSERT_NE(compact, nullptr);
    EXPECT_EQ(PlaceWhenSettled(*compact, "frmminiKantibo").y(), 20 / kTwipsPerPixel);
    run.Close(compact);
}

// The pan and effects views take their design place before the stored one:
// a stored place that cannot be read leaves them there.
TEST(WindowPlaces, ARefusedStoredPlaceLeavesAViewAtItsDesignPlace) {
    App();
    if (!UnderWindowManager()) return RunUnderWindowManager();
    ASSERT_TRUE(WindowManagerFrames()) << "openbox did not frame a window";
    struct Refused {
        const char* why;
        const char* value;
    };
    const Refused refused[] = {
        {"one comma", "1200,900"},
        {"a left beyond 32767 twips", "40000,900,9000,6600"},
    };
    TempFolder kept;
    ProgramRun run(kept);
    const QRect screen = run.window->screen()->geometry();
    PlaceWhenSettled(*run.window, "frmKantibo");
    const int atRightEdge = screen.width() - 50 / kTwipsPerPixel;
    for (const Refused& value : refused) {
        for (const std::string name : {"frmPanView", "frmEffectsView"}) {
            {
                QtSettingsStore store(SettingsFile(kept));
                store.SaveSetting(kFormPositionSection, name, value.value);
            }
            QWidget* opened = run.Open(name);
            ASSERT_NE(opened, nullptr) << name;
            const QPoint place = PlaceWhenSettled(*opened, name);
            const QRect frame = FrameOnScreen(*opened);
            EXPECT_EQ(place, QPoint(atRightEdge - frame.width(), 100 / kTwipsPerPixel))
                << name << " after a stored place with " << value.why;
            run.Close(opened);
        }
    }
    EXPECT_TRUE(run.f.messages.messages.empty()) << run.f.messages.messages.front();
}

// A window given its place while its first show is under way, before the
// window manager has framed it, still has its frame at that place.
class PlacedWhileShown : public QWidget {
protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        PlaceWindowFrame(*this, QPoint(300, 200));
    }
};

TEST(WindowPlaces, AWindowPlacedAsItIsFirstShownHasItsFrameThere) {
    App();
    if (!UnderWindowManager()) return RunUnderWindowManager();
    ASSERT_TRUE(WindowManagerFrames()) << "openbox did not frame a window";
    PlacedWhileShown window;
    window.resize(300, 200);
    window.show();
    EXPECT_EQ(PlaceWhenSettled(window, "placed while shown"), QPoint(300, 200));
}

}  // namespace
}  // namespace kantibo
