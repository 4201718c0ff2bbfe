/*
 * Checks that a window's place and size go through the settings store and back: saving writes four
 * numbers under "FormPosition" and the window's name, and loading restores them. A stored value
 * with too few numbers leaves the window where it was.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/windows/FormPositionWindow.h"
#include "platform/windows/QtSettingsStore.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

// A single process-wide QApplication, created on first call, which widgets need before they are
// built.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

TEST(FormPositionWindow, RoundTripThroughSettingsFile) {
    App();
    test::TempFolder folder;
    QtSettingsStore store(folder.file("settings.ini"));
    QWidget window;
    window.setObjectName("frmVoiceView");
    window.setGeometry(80, 60, 600, 440);
    SaveFormPosition(window, store);
    // Each pixel counts as 15 units: 80 x 15 = 1200, 60 x 15 = 900, 600 x 15 = 9000, 440 x 15 =
    // 6600.
    EXPECT_EQ(store.GetSetting("FormPosition", "frmVoiceView"), "1200,900,9000,6600");

    QWidget again;
    again.setObjectName("frmVoiceView");
    LoadFormPosition(again, store);
    EXPECT_EQ(again.x(), 80);
    EXPECT_EQ(again.y(), 60);
    EXPECT_EQ(again.width(), 600);
    EXPECT_EQ(again.height(), 440);
}

TEST(FormPositionWindow, BadValueLeavesWindowAtItsPlace) {
    App();
    test::TempFolder folder;
    QtSettingsStore store(folder.file("settings.ini"));
    // Only two numbers, so the load must leave the geometry set below untouched.
    store.SaveSetting("FormPosition", "frmTempoView", "1200,900");
    QWidget window;
    window.setObjectName("frmTempoView");
    window.setGeometry(10, 20, 300, 200);
    LoadFormPosition(window, store);
    EXPECT_EQ(window.geometry(), QRect(10, 20, 300, 200));
}

}  // namespace
}  // namespace kantibo
