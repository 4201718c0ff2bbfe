// With a settings file the program cannot use, the places of the run live in
// memory, and they are the run's: each window that opens a store of its own
// at every opening still comes back where the user left it within the run,
// and the file keeps its bytes.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include "MainWindowFixture.h"
#include "support/NoiseBytes.h"
#include "support/WaitLimit.h"

namespace kantibo {
namespace {

using namespace test;
namespace fs = std::filesystem;

std::string NoSettingsText() {
    return "[FormPosition\nfrmVolume = = 1,2\n" + test::NoiseBytes(300, 77);
}

std::string Corner(const QPoint& corner) { return std::to_string(corner.x()) + "," + std::to_string(corner.y()); }

void CloseAndSettle(QWidget& window) {
    window.close();
    QCoreApplication::processEvents();
}

TEST(UnusableSettingsPlaces, AWindowMovedAndClosedComesBackWhereItWasMovedInTheSameRun) {
    App();
    TempFolder kept;
    const std::string config = kept.file("config");
    fs::create_directories(config + "/Kantibo");
    const std::string file = config + "/Kantibo/Kantibo.conf";
    const std::string bytes = NoSettingsText();
    std::ofstream(file, std::ios::binary) << bytes;

    MainWindowFixture f(file);
    ASSERT_EQ(f.settings.RefusedFile(), std::optional<std::string>(file));
    // The windows that open a store of their own find the same file.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(config));
    f.m.player.Stopped = true;
    f.m.catalogue.TargetModel = "TYROS";
    std::unique_ptr<frmKantibo> window = f.LoadedWindow();
    window->show();

    const struct {
        const char* name;
        QPoint movedTo;
    } windows[] = {
        {"frmVolume", {301, 220}},     {"frmTempoView", {290, 240}}, {"frmPanView", {180, 150}},
        {"frmEffectsView", {170, 90}}, {"frmAutoPanSetup", {260, 60}}, {"frmBatch", {240, 130}},
        {"frmVoiceView", {210, 110}},  {"frmOptions", {150, 70}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        window->Registry().Show(w.name);
        QPointer<QWidget> opened = window->Registry().Find(w.name);
        ASSERT_TRUE(opened && opened->isVisible());
        // Moved as the user moves it: once it is on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opened, test::kWaitLimitMs));
        opened->move(w.movedTo);
        QCoreApplication::processEvents();
        ASSERT_EQ(Corner(opened->frameGeometry().topLeft()), Corner(w.movedTo));
        CloseAndSettle(*opened);

        window->Registry().Show(w.name);
        QPointer<QWidget> reopened = window->Registry().Find(w.name);
        ASSERT_TRUE(reopened && reopened->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(reopened, test::kWaitLimitMs));
        EXPECT_EQ(Corner(reopened->frameGeometry().topLeft()), Corner(w.movedTo)) << "reopened in the same run";
        CloseAndSettle(*reopened);
    }
    window->close();
    window.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ReadFileText(file), bytes);
    EXPECT_TRUE(f.messages.messages.empty()) << f.messages.messages.front();
}

}  // namespace
}  // namespace kantibo
