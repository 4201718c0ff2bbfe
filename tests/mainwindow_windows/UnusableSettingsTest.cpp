// The whole program with a settings file it cannot use: one that is no
// settings text, random bytes, a plain file where the settings folder
// should be, a file and folder the user may not write, and a file the user
// may not read. Each run is a process of its own (this test program,
// started again to run the program through its entry function), as an
// ordinary user: the program starts, says once that settings are not kept,
// opens and closes its windows, and ends with status 0 whether its main
// window is closed by the window manager or by Exit; the settings file
// stays as it was. A plain file the user may write keeps the windows'
// places as before.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ProgramDriver.h"
#include "ProgramRun.h"
#include "core/OptionsDialogLogic.h"
#include "playback/windows/BatchDialog.h"
#include "support/NoiseBytes.h"
#include "voices/windows/VoiceWindowServices.h"

namespace kantibo {
namespace {

namespace fs = std::filesystem;
using test::kNobody;

constexpr const char* kMainCloseVariable = "KANTIBO_TEST_DRIVE_MAIN_CLOSE";
constexpr const char* kChildTest = "UnusableSettingsProgram.RunsDriven";

const std::vector<std::string> kWindows = {kOptionsWindowName, kBatchWindowName, "frmVolume", kVoiceViewName};

// The program itself, in the process the table test starts. Without the
// table test's environment there is nothing to run.
TEST(UnusableSettingsProgram, RunsDriven) {
    const char* report = std::getenv(test::kDriveReportVariable);
    const char* mainClose = std::getenv(kMainCloseVariable);
    if (!report || !mainClose) GTEST_SKIP() << "the program run that the UnusableSettings tests start";
    test::ProgramDriver::DriveNextApplication(report, kWindows, test::ProgramDriver::MainCloseNamed(mainClose));
    test::RunTheProgramHere();
}

std::string NoiseBytes() { return test::NoiseBytes(600, 20240611); }

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

constexpr const char* kNotReadOrKept = ": settings cannot be read or kept in this run.";

constexpr fs::perms kReadOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadOnlyFolder =
    kReadOnlyFile | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

struct Case {
    const char* name;
    // Fills the configuration folder; gives the one message expected.
    std::function<std::string(const std::string& config)> make;
    // Permissions of the settings file and folder that hold for the user
    // the program runs as, not for root.
    std::optional<fs::perms> fileMode = std::nullopt;
    std::optional<fs::perms> folderMode = std::nullopt;
};

const Case kCases[] = {
    {"NoSettingsText",
     [](const std::string& config) {
         Write(config + "/Kantibo/Kantibo.conf", "[General\nthis is = = not ini\n");
         return "The settings file " + config + "/Kantibo/Kantibo.conf is damaged and is left as it is" +
                kNotReadOrKept;
     }},
    {"RandomBytes",
     [](const std::string& config) {
         Write(config + "/Kantibo/Kantibo.conf", NoiseBytes());
         return "The settings file " + config + "/Kantibo/Kantibo.conf is damaged and is left as it is" +
                kNotReadOrKept;
     }},
    {"SettingsFolderIsAPlainFile",
     [](const std::string& config) {
         fs::remove(config + "/Kantibo");
         Write(config + "/Kantibo", "[FormPosition]\nfrmOptions=\"1200,900,9000,6600\"\n");
         return "The settings folder " + config + "/Kantibo is not a folder" + kNotReadOrKept;
     }},
    {"FileAndFolderTheUserMayNotWrite",
     [](const std::string& config) {
         Write(config + "/Kantibo/Kantibo.conf", "[FormPosition]\nfrmOptions=\"1200,900,9000,6600\"\n");
         return "The settings file " + config +
                "/Kantibo/Kantibo.conf cannot be written: settings cannot be kept in this run.";
     },
     kReadOnlyFile, kReadOnlyFolder},
    // Its folder may be written: a write would replace it.
    {"FileTheUserMayNotRead",
     [](const std::string& config) {
         Write(config + "/Kantibo/Kantibo.conf", "[FormPosition]\nfrmOptions=\"1200,900,9000,6600\"\n");
         return "The settings file " + config + "/Kantibo/Kantibo.conf cannot be read" + kNotReadOrKept;
     },
     fs::perms::none},
};

enum class MainClose { WindowManager, Exit };

// This program started again to run the program as `asNobody` says, its
// main window closed as `close` says.
test::ProgramRun RunProgram(const test::RunFolder& folder, MainClose close, bool asNobody) {
    return test::RunProgram(folder, kChildTest,
                            {{kMainCloseVariable, close == MainClose::Exit ? "exit" : "window-manager"}}, asNobody);
}

void ExpectEveryWindowClosed(const test::ProgramRun& run) {
    std::vector<std::string> expected;
    for (const std::string& window : kWindows) expected.push_back("closed " + window);
    std::vector<std::string> seen;
    for (const std::string& line : run.report)
        if (line.rfind("box: ", 0) != 0) seen.push_back(line);
    EXPECT_EQ(seen, expected);
}

constexpr MainClose kMainCloses[] = {MainClose::WindowManager, MainClose::Exit};

const char* NameOf(MainClose close) { return close == MainClose::Exit ? "Exit" : "window manager's close"; }

TEST(UnusableSettings, TheProgramSaysSoOnceStaysUsableAndEndsWellLeavingTheFileAsItWas) {
    const test::ProgramUser user;
    std::string skipped;
    for (const Case& c : kCases) {
        const bool restricted = c.fileMode || c.folderMode;
        if (restricted && !user.PermissionsHold()) {
            skipped += std::string(" ") + c.name;
            continue;
        }
        for (const MainClose close : kMainCloses) {
            SCOPED_TRACE(std::string(c.name) + ", main window closed by " + NameOf(close));
            test::RunFolder folder;
            const std::string message = c.make(folder.config);
            if (user.asNobody) folder.GiveTo(kNobody);
            const std::string settings = folder.config + "/Kantibo";
            if (c.fileMode) fs::permissions(settings + "/Kantibo.conf", *c.fileMode);
            if (c.folderMode) fs::permissions(settings, *c.folderMode);
            const std::string before = test::Snapshot(settings);

            const test::ProgramRun run = RunProgram(folder, close, user.asNobody);
            EXPECT_EQ(run.status, std::optional<int>(0)) << run.log;
            EXPECT_EQ(test::Boxes(run), std::vector<std::string>{message});
            ExpectEveryWindowClosed(run);
            EXPECT_EQ(test::Snapshot(settings), before);
            if (c.folderMode) fs::permissions(settings, fs::perms::owner_all);
        }
    }
    if (!skipped.empty())
        GTEST_SKIP() << "run as root, and user " << kNobody << " cannot start " << test::ThisProgram()
                     << ": the cases of permissions were not tried (" << skipped << " ); the other cases ran";
}

TEST(UnusableSettings, APlainFileTheUserMayWriteKeepsTheWindowsPlaces) {
    const test::ProgramUser user;
    for (const MainClose close : kMainCloses) {
        SCOPED_TRACE(std::string("main window closed by ") + NameOf(close));
        test::RunFolder folder;
        const std::string file = folder.config + "/Kantibo/Kantibo.conf";
        Write(file, "[FormPosition]\nfrmOptions=\"1200,900,9000,6600\"\n");
        if (user.asNobody) folder.GiveTo(kNobody);

        const test::ProgramRun run = RunProgram(folder, close, user.asNobody);
        EXPECT_EQ(run.status, std::optional<int>(0)) << run.log;
        EXPECT_EQ(test::Boxes(run), std::vector<std::string>{});
        ExpectEveryWindowClosed(run);
        const std::string kept = test::ReadFileText(file);
        // Read at the start and kept at the close: the options window always
        // has its own height.
        EXPECT_NE(kept.find("frmOptions=\"1200,900,9000,9345\""), std::string::npos) << kept;
        for (const std::string& window : kWindows)
            EXPECT_NE(kept.find(window + "=\""), std::string::npos) << window << " in\n" << kept;
        EXPECT_NE(kept.find("frmKantibo=\""), std::string::npos) << kept;
    }
}

}  // namespace
}  // namespace kantibo
