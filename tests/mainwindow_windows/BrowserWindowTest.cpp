// The web browser window with a page control that loads nothing: the
// address history, the tool bar, the caption and the favourites file shared
// by several windows. The real page control is tested in browser_windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "MainWindowFixture.h"
#include "foundation/FileIo.h"
#include "mainwindow/BrowserAddresses.h"
#include "mainwindow/windows/BrowserWindows.h"
#include "support/FakeSettingsStore.h"
#include "support/FakeWebBrowserControl.h"
#include "support/PipeWatchdog.h"
#include "support/RecordingMessages.h"
#include "support/WaitUntil.h"

namespace kantibo::test {
namespace {

using Lines = std::vector<std::string>;

// Builds frmBrowser windows over a temporary folder, fake settings, recorded messages and fake
// page controls. App() runs before any widget is made.
class BrowserWindow : public ::testing::Test {
protected:
    BrowserWindow() { App(); }

    BrowserServices Services() {
        // The control factory leaves the newest fake control in control, so it changes with each
        // window opened. The last callback reads restoreDefault each time it is called.
        return {folder.path(), settings, messages, FakeWebBrowserControls(&control), [this] { return restoreDefault; }};
    }
    std::unique_ptr<frmBrowser> Open(const std::string& address) {
        auto window = std::make_unique<frmBrowser>(Services(), address);
        // Keeps a close from deleting the window that the returned unique_ptr owns.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    std::string FavoritesFile() const {
        // Read as raw bytes so that the CR LF line ends are compared exactly.
        const std::vector<uint8_t> bytes = ReadWholeFile(folder.file("Favorites.txt"));
        return std::string(bytes.begin(), bytes.end());
    }
    void WriteFavorites(const std::string& text) { std::ofstream(folder.file("Favorites.txt"), std::ios::binary) << text; }
    static void Click(QWidget& window, const char* key) {
        // Tool bar actions are named tbToolBar_ followed by the key.
        window.findChild<QAction*>(QString("tbToolBar_") + key)->trigger();
    }
    static void Type(QWidget& window, const char* name, const QString& text) {
        auto* box = window.findChild<QComboBox*>(name);
        // Only sets the edit text, without Enter; the typed address is then what an add takes, and
        // nothing navigates.
        box->setEditText(text);
    }
    // Keys as the user types them: into the shown, active window, which
    // hands them to the control that has the focus.
    static void TypeIntoWindow(QWidget& window, const char* name, const QString& text) {
        window.show();
        window.activateWindow();
        // Key clicks go to the window handle, so the window must be active before they can reach
        // the focused box.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, test::kWaitLimitMs));
        auto* box = window.findChild<QComboBox*>(name);
        box->setFocus(Qt::MouseFocusReason);
        // Selects the old address so the typed keys replace it.
        box->lineEdit()->selectAll();
        for (const QChar c : text) QTest::keyClick(window.windowHandle(), c.toLatin1());
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    }

    TempFolder folder;
    FakeSettingsStore settings;
    RecordingMessages messages;
    FakeWebBrowserControl* control = nullptr;
    bool restoreDefault = true;
};

TEST_F(BrowserWindow, OpensOnItsStartingAddressAndFollowsThePageInItsCaption) {
    auto window = Open("file:///docs/start.html");
    // Opening navigates once to the starting address, which becomes the only history entry.
    EXPECT_EQ(control->calls, QStringList{"Navigate file:///docs/start.html"});
    EXPECT_EQ(window->AddressHistory(), (Lines{"file:///docs/start.html"}));
    EXPECT_EQ(window->findChild<QComboBox*>("cboAddress")->currentText(), "file:///docs/start.html");
    auto* timer = window->findChild<QTimer*>("timTimer");
    ASSERT_TRUE(timer->isActive());
    // The caption reads "Working..." while the timer runs, and the timer sets it, so the test
    // waits for it.
    WaitUntil([&] { return window->windowTitle() == "Working..."; });
    EXPECT_EQ(window->windowTitle(), "Working...");

    // When the page arrives, the caption takes the page's title, the timer stops, and a missing
    // favourites file is made as an empty file.
    control->Arrive("file:///docs/start.html", "Start page");
    EXPECT_EQ(window->windowTitle(), "Start page");
    WaitUntil([&] { return !timer->isActive(); });
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(FavoritesFile(), "") << "the favourites file is made empty when missing";
}

TEST_F(BrowserWindow, EachAddressVisitedIsListedOnceMostRecentFirst) {
    auto window = Open("a.org");
    control->Arrive("https://a.org/", "A");
    control->calls.clear();
    TypeIntoWindow(*window, "cboAddress", "b.org");
    EXPECT_EQ(control->calls, QStringList{"Navigate b.org"}) << "Enter goes to the typed address, once";
    control->Arrive("https://b.org/", "B");
    Click(*window, "Back");
    EXPECT_EQ(window->AddressHistory(), (Lines{"https://a.org/", "https://b.org/", "a.org"}));
    EXPECT_EQ(window->windowTitle(), "A");
    Click(*window, "Forward");
    EXPECT_EQ(window->AddressHistory(), (Lines{"https://b.org/", "https://a.org/", "a.org"}));
    EXPECT_EQ(control->calls.filter("Navigate").size(), 1) << "rearranging the list navigates nowhere";
}

TEST_F(BrowserWindow, TheToolBarCommandsReachThePageControl) {
    // The Search button's address is read from the web addresses section of the settings.
    settings.SaveSetting(kWebAddressesSection, "Search", "https://search.example/");
    auto window = Open("file:///docs/start.html");
    control->calls.clear();
    for (const char* key : {"Refresh", "Home", "Search"}) Click(*window, key);
    // Home goes to the starting address, and Search goes to the address from the settings.
    EXPECT_EQ(control->calls, (QStringList{"Refresh", "Navigate file:///docs/start.html",
                                           "Navigate https://search.example/"}));
    control->url = "https://search.example/";
    control->title = "Search";
    // Stop stops the timer and takes the caption from the control's current title.
    Click(*window, "Stop");
    EXPECT_EQ(control->calls.back(), "Stop");
    EXPECT_FALSE(window->findChild<QTimer*>("timTimer")->isActive());
    EXPECT_EQ(window->windowTitle(), "Search");

    auto bare = Open("");
    EXPECT_TRUE(control->calls.isEmpty()) << "no starting address, no page";
    Click(*bare, "Home");
    // With no starting address, Home falls back to kDefaultHomeAddress.
    EXPECT_EQ(control->calls, QStringList{QString("Navigate ") + kDefaultHomeAddress});

    bare->show();
    Click(*bare, "Exit");
    EXPECT_FALSE(bare->isVisible());
}

TEST_F(BrowserWindow, AddingKeepsTheFileSortedAndSelectsThePageShown) {
    // Blank lines are skipped and the one line left keeps its spaces in the list; being first, it
    // is chosen and navigated to.
    WriteFavorites("\r\n   zeta.org  \r\n\r\n");
    auto window = Open("");
    EXPECT_EQ(window->FavoritesList(), (Lines{"   zeta.org  "})) << "lines are listed as read";
    EXPECT_EQ(control->calls, QStringList{"Navigate    zeta.org  "}) << "the first favourite is chosen";

    control->Arrive("http://Alpha.org", "Alpha");
    window->cmdAddFavorite_Click();
    // Adding rewrites the file sorted, with CR LF ends, and the spaces around zeta.org are gone.
    // The new entry is selected at index 0 and navigated to.
    EXPECT_EQ(FavoritesFile(), "http://Alpha.org\r\nzeta.org\r\n");
    EXPECT_EQ(window->FavoritesList(), (Lines{"http://Alpha.org", "zeta.org"}));
    EXPECT_EQ(window->findChild<QComboBox*>("cboFavoritesList")->currentIndex(), 0);
    EXPECT_EQ(control->calls.back(), "Navigate http://Alpha.org") << "choosing the entry goes to it";

    window->cmdAddFavorite_Click();
    // An entry already listed is refused with a message and the file is left unchanged.
    EXPECT_EQ(messages.messages, (Lines{"Favorites List already has this entry"}));
    EXPECT_EQ(FavoritesFile(), "http://Alpha.org\r\nzeta.org\r\n");

    Type(*window, "cboAddress", "http://alpha.org");
    window->cmdAddFavorite_Click();
    // An address that differs only in letter case is a new entry.
    EXPECT_EQ(FavoritesFile(), "http://Alpha.org\r\nhttp://alpha.org\r\nzeta.org\r\n") << "other letter case";
}

// A favourites file that cannot be read, in ways that hold for root too:
// no read permission for anyone, a folder in its place, and a named pipe
// (or a link to one), which no reader may wait on. Adding would replace it
// with the one new address; it is refused and the file, its permissions
// and the list stay as they were.
TEST_F(BrowserWindow, AnUnreadableFavoritesFileIsLeftAsItWasByAnAdd) {
    namespace fs = std::filesystem;
    const std::string path = folder.file("Favorites.txt");
    const std::string refusal = "The Favorites List could not be read from " + path + "; nothing was added.";
    const std::string pipe = folder.file("pipe");
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"NoReadPermission",
         [&] {
             WriteFavorites("http://keep.org\r\nhttp://also.org\r\n");
             fs::permissions(path, fs::perms::owner_write);
         }},
        {"AFolderInItsPlace", [&] { fs::create_directory(path); }},
        {"APipeInItsPlace", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"ALinkToAPipe",
         [&] {
             ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
             fs::create_symlink(pipe, path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // The watchdog fires if a reader blocks on a pipe at this path.
        test::PipeWatchdog watchdog(path);
        // The status before the add, kept to compare the type and permissions after it.
        const fs::file_status before = fs::status(path);
        auto window = Open("");
        EXPECT_TRUE(window->FavoritesList().empty());
        control->Arrive("http://new.org", "New");
        messages.messages.clear();
        window->cmdAddFavorite_Click();
        EXPECT_FALSE(watchdog.fired()) << "a reader waited on the pipe";
        EXPECT_EQ(messages.messages, Lines{refusal});
        EXPECT_TRUE(window->FavoritesList().empty());
        EXPECT_EQ(fs::status(path).type(), before.type());
        EXPECT_EQ(fs::status(path).permissions(), before.permissions());
        // Only the first case leaves a regular file. Read permission is given back so its text can
        // be checked, and remove_all clears the path for the next case.
        if (fs::is_regular_file(path)) {
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(FavoritesFile(), "http://keep.org\r\nhttp://also.org\r\n");
        }
        fs::remove_all(path);
    }
}

TEST_F(BrowserWindow, DeletingRewritesTheListInItsOrder) {
    auto window = Open("");
    // Deleting with an empty list only shows a message.
    window->cmdDeleteFavorite_Click();
    EXPECT_EQ(messages.messages, (Lines{"No entry in Favorites List yet"}));

    WriteFavorites("b.org\r\nA.org\r\nc.org\r\n");
    auto second = Open("");
    auto* list = second->findChild<QComboBox*>("cboFavoritesList");
    // The list is kept in file order, so index 1 is "A.org"; deleting it rewrites the rest in that
    // same order, unsorted.
    list->setCurrentIndex(1);
    second->cmdDeleteFavorite_Click();
    EXPECT_EQ(FavoritesFile(), "b.org\r\nc.org\r\n");
    EXPECT_EQ(second->FavoritesList(), (Lines{"b.org", "c.org"}));
}

TEST_F(BrowserWindow, SeveralWindowsShareTheFavoritesAndCloseWithTheirOwner) {
    {
        // All windows share one set of services; each Open makes a new window with a new fake
        // control.
        BrowserWindows browsers(Services());
        frmBrowser* first = browsers.Open("one.org");
        FakeWebBrowserControl* firstControl = control;
        frmBrowser* second = browsers.Open("two.org");
        ASSERT_NE(first, second);
        EXPECT_EQ(browsers.OpenWindows().size(), 2u);
        EXPECT_TRUE(first->isVisible() && second->isVisible());
        firstControl->Arrive("https://one.org/", "One");
        first->cmdAddFavorite_Click();

        // A window opened later reads what the first one wrote.
        frmBrowser* third = browsers.Open("");
        EXPECT_EQ(third->FavoritesList(), (Lines{"https://one.org/"}));
        // The second window read the file before the add, and its list is not refreshed
        // afterwards.
        EXPECT_TRUE(second->FavoritesList().empty()) << "an open window sees its own adds only";

        second->close();
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Three were open; after the close and the deferred deletes, two remain listed.
        EXPECT_EQ(browsers.OpenWindows().size(), 2u);
        browsers.CloseAll();
    }
    // Destroying BrowserWindows closes its windows, and each stores its position in the settings.
    EXPECT_FALSE(settings.GetSetting("FormPosition", "frmBrowser").empty()) << "each window stores its place";
}

TEST_F(BrowserWindow, TheMainWindowOpensOneMoreBrowserForEachRequest) {
    MainWindowFixture f;
    MainWindowServices services = f.Services();
    // Only this window gets a page-control factory; the main window built below without one has no
    // openBrowser.
    services.webBrowser = FakeWebBrowserControls(&control);
    frmKantibo main(services);
    ASSERT_TRUE(main.Context().openBrowser);
    main.Context().openBrowser("https://first.example/");
    main.Context().openBrowser("https://second.example/");
    ASSERT_EQ(main.Browsers()->OpenWindows().size(), 2u);
    // control is the second window's fake, which navigated only to its own address.
    EXPECT_EQ(control->calls, QStringList{"Navigate https://second.example/"});
    main.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the main window, then running the deferred deletes, leaves no browser open.
    EXPECT_TRUE(main.Browsers()->OpenWindows().empty()) << "they close with the main window";

    frmKantibo without(f.Services());
    EXPECT_FALSE(without.Context().openBrowser) << "no page control, no browser";
}

}  // namespace
}  // namespace kantibo::test
