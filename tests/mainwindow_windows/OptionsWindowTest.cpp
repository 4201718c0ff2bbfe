/*
 * Tests the options window that the main window's registry opens, checked against a fixture's
 * loaded window. The constructor points user settings at a folder of the test's own before the
 * window loads, then registers the options window so that Show and Find reach it by
 * kOptionsWindowName. Each test clicks controls inside that window, then checks the main window's
 * button styles, the model's options, the fake player's commands or the window's place.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <algorithm>

#include "MainWindowFixture.h"
#include "core/OptionsDialogLogic.h"
#include "mainwindow/windows/OptionsWindowRegistration.h"

namespace kantibo::test {
namespace {

// The options window as the main window opens it.
class OptionsWindow : public ::testing::Test {
protected:
    OptionsWindow() {
        // The window keeps its place in the user's settings: a folder of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(fixture.folder.file("config")));
        // The settings path is set before the window is loaded, so settings read during loading
        // come from the test's folder.
        window = fixture.LoadedWindow();
        // Without this registration, Show and Find in ShowOptions have nothing under
        // kOptionsWindowName.
        RegisterOptionsWindow(window->Registry(), fixture.m, window->Context());
    }

    // A null result records a failure but is still returned, so each test asserts on it before
    // use.
    QWidget* ShowOptions() {
        window->Registry().Show(kOptionsWindowName);
        QWidget* options = window->Registry().Find(kOptionsWindowName);
        EXPECT_NE(options, nullptr);
        return options;
    }

    // The button is searched for anywhere under the main window by object name. A missing button
    // records a failure with its name and yields an empty style, so the checks that follow still
    // run.
    QString ButtonStyle(const char* name) {
        auto* button = window->findChild<QWidget*>(name);
        EXPECT_NE(button, nullptr) << name;
        return button ? button->styleSheet() : QString();
    }

    MainWindowFixture fixture;
    std::unique_ptr<frmKantibo> window;
};

TEST_F(OptionsWindow, AutoSwitchesColourTheMainWindowsButtons) {
    // The option is set before the window opens, so the first checks show the style the window
    // sets up from the model.
    fixture.m.options.AutoSetVolandMix = 1;
    QWidget* options = ShowOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(ButtonStyle("cmdAutoVolMix").contains("#c0ffc0", Qt::CaseInsensitive));
    EXPECT_FALSE(ButtonStyle("cmdAutoVol").contains("#c0ffc0", Qt::CaseInsensitive));

    // Turning the combined setting off and the plain one on moves the colour: the combined
    // button's style is cleared entirely, and the plain button takes it.
    options->findChild<QCheckBox*>("chkAutoSetVolandMix")->click();
    options->findChild<QCheckBox*>("chkAutoSet")->click();
    EXPECT_TRUE(ButtonStyle("cmdAutoVolMix").isEmpty());
    EXPECT_TRUE(ButtonStyle("cmdAutoVol").contains("#c0ffc0", Qt::CaseInsensitive));
}

TEST_F(OptionsWindow, CloseWithAFileLoadedStopsThePlayer) {
    // Both names are set, so closing sees a file loaded.
    fixture.m.file.CurrentFile = fixture.m.file.LoadedFile = fixture.folder.file("Pop.mid");
    QWidget* options = ShowOptions();
    ASSERT_NE(options, nullptr);
    options->findChild<QCheckBox*>("chkMegaVoices")->click();
    options->findChild<QPushButton*>("cmdClose")->click();
    // Pending events are run so that anything the close queued has happened before the option and
    // the commands are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.m.options.MegaVoices, 1);
    const auto& commands = fixture.player.commands;
    EXPECT_NE(std::find(commands.begin(), commands.end(), "stop"), commands.end());
}

TEST_F(OptionsWindow, DefaultPositionsMenuItemKeepsTheDesignPlace) {
    QSettings settings("Kantibo", "Kantibo");
    // A saved place is written first. With the default-positions item checked, the window must not
    // move to (80, 60) and must keep a height of 623.
    settings.setValue("FormPosition/frmOptions", "1200,900,9000,6600");
    settings.sync();
    window->findChild<QAction*>("mnuPosition")->setChecked(true);
    QWidget* options = ShowOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_NE(options->pos(), QPoint(80, 60));
    EXPECT_EQ(options->height(), 623);
}

}  // namespace
}  // namespace kantibo::test
