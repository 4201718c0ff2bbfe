// The browser window on the real page control (Qt WebEngine), offscreen:
// a local page written by the test opens, a link followed by a click,
// Back, and a favourite that a window opened later still lists.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>
#include <fstream>
#include <memory>

#include "mainwindow/windows/BrowserWindows.h"
#include "mainwindow/windows/frmBrowser.h"
#include "platform/windows/webengine/WebEngineBrowserControl.h"
#include "support/FakeSettingsStore.h"
#include "support/RecordingMessages.h"
#include "support/TempFolder.h"
#include "support/WaitLimit.h"

namespace kantibo::test {
namespace {

constexpr int kPageWait = kWaitLimitMs;  // the first page starts the engine

QApplication& App() {
    static int argc = 1;
    static char name[] = "test_browser_windows";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        PrepareWebEngine();
        return new QApplication(argc, argv);
    }();
    return *app;
}

void WritePage(const std::string& path, const std::string& title, const std::string& body) {
    std::ofstream(path) << "<html><head><title>" << title << "</title></head><body style='font:16px sans-serif'>"
                        << body << "</body></html>";
}

class WebBrowser : public ::testing::Test {
protected:
    WebBrowser() {
        App();
        WritePage(site.file("index.html"), "Kantibo songs",
                  "<h1>Songs for the evening</h1><a id='next' href='waltz.html' style='display:block;position:"
                  "absolute;left:0;top:80px;width:400px;height:60px;background:#cde'>Evening Waltz</a>");
        WritePage(site.file("waltz.html"), "Evening Waltz", "<h1>Evening Waltz</h1><p>3/4, 120 beats a minute</p>");
    }
    BrowserServices Services() {
        return {program.path(), settings, messages, MakeWebEngineBrowserControl, [] { return true; }};
    }
    static QString Index(const TempFolder& folder) {
        return QUrl::fromLocalFile(QString::fromStdString(folder.file("index.html"))).toString();
    }
    // Waits for the window's caption to show the page's title.
    static bool WaitForTitle(frmBrowser& window, const QString& title) {
        return QTest::qWaitFor([&] { return window.windowTitle() == title; }, kPageWait);
    }
    static void ClickAt(QWidget& page, QPoint point) {
        QWidget* target = page.focusProxy() ? page.focusProxy() : &page;
        QMouseEvent press(QEvent::MouseButtonPress, point, target->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, point, target->mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }

    TempFolder program;
    TempFolder site;
    FakeSettingsStore settings;
    RecordingMessages messages;
};

TEST_F(WebBrowser, OpensALocalPageFollowsALinkGoesBackAndKeepsAFavourite) {
    const QString index = Index(site);
    const QString waltz = QUrl::fromLocalFile(QString::fromStdString(site.file("waltz.html"))).toString();
    {
        BrowserWindows browsers(Services());
        frmBrowser* window = browsers.Open(index.toStdString());
        window->resize(900, 600);
        ASSERT_TRUE(WaitForTitle(*window, "Kantibo songs"));
        EXPECT_EQ(window->AddressHistory().front(), index.toStdString());

        // A real click: the engine keeps pages reached without one out of Back.
        auto& control = static_cast<WebEngineBrowserControl&>(window->Browser());
        ClickAt(*control.view(), QPoint(100, 100));
        ASSERT_TRUE(WaitForTitle(*window, "Evening Waltz"));
        EXPECT_EQ(window->Browser().LocationURL(), waltz);
        EXPECT_EQ(window->AddressHistory(), (std::vector<std::string>{waltz.toStdString(), index.toStdString()}));
        const QPixmap picture = window->grab();
        EXPECT_TRUE(picture.save("browser.png", "PNG"));

        window->findChild<QAction*>("tbToolBar_Back")->trigger();
        ASSERT_TRUE(WaitForTitle(*window, "Kantibo songs"));
        EXPECT_EQ(window->Browser().LocationURL(), index);

        window->cmdAddFavorite_Click();
        EXPECT_EQ(window->FavoritesList(), (std::vector<std::string>{index.toStdString()}));
        browsers.CloseAll();
    }
    std::ifstream file(program.file("Favorites.txt"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, index.toStdString() + "\r\n");

    // A new window (as after a restart) lists it and goes to it.
    BrowserWindows again(Services());
    frmBrowser* window = again.Open("");
    EXPECT_EQ(window->FavoritesList(), (std::vector<std::string>{index.toStdString()}));
    EXPECT_TRUE(WaitForTitle(*window, "Kantibo songs"));
}

}  // namespace
}  // namespace kantibo::test
