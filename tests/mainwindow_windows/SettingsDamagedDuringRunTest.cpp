// The whole program with a settings file that reads well at the start and
// is damaged while the program runs, by a typo typed into it or by random
// bytes put in its place: the user is told once that the file is damaged,
// whether that shows as the main window closes or as a window opens again;
// the file stays byte for byte as damaged; a window moved before keeps its
// place for the rest of the run; and the program ends with status 0. Each
// run is a process of its own (this test program, started again to run the
// program through its entry function).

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
#include "support/NoiseBytes.h"

namespace kantibo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDamageVariable = "KANTIBO_TEST_SETTINGS_DAMAGE";
constexpr const char* kReopenVariable = "KANTIBO_TEST_SETTINGS_REOPEN";
constexpr const char* kMainCloseVariable = "KANTIBO_TEST_DRIVE_MAIN_CLOSE";
constexpr const char* kChildTest = "SettingsDamagedDuringRunProgram.RunsDriven";
constexpr const char* kWindow = "frmVolume";
constexpr const char* kDraggedTo = "301,220";
const QPoint kDragTarget(301, 220);

constexpr const char* kGoodSettings = "[FormPosition]\nfrmOptions=\"1200,900,9000,6600\"\n";

std::string NoiseBytes(size_t count) { return test::NoiseBytes(count, 4242); }

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct Damage {
    const char* name;
    // Damages the settings file; gives what it then holds.
    std::function<std::string(const std::string& file)> apply;
};

const Damage kDamages[] = {
    {"ATypoTypedIn",
     [](const std::string& file) {
         const std::string bytes = test::ReadFileText(file) + "[Gen\nmy note=keep me\n";
         Write(file, bytes);
         return bytes;
     }},
    {"RandomBytesPutInItsPlace",
     [](const std::string& file) {
         const std::string bytes = NoiseBytes(4096);
         Write(file + ".new", bytes);
         fs::rename(file + ".new", file);
         return bytes;
     }},
};

const Damage* DamageNamed(const std::string& name) {
    for (const Damage& damage : kDamages)
        if (name == damage.name) return &damage;
    return nullptr;
}

std::string SettingsFileIn(const std::string& config) { return config + "/Kantibo/Kantibo.conf"; }

// Beside the report: what the damaged file held, for the test to compare.
std::string DamagedCopyBeside(const std::string& report) {
    return (fs::path(report).parent_path() / "damaged").string();
}

// The program itself, in the process the test starts: the window is
// dragged and closed, the file damaged, the window opened again where it
// is noted if asked, and the main window closed.
TEST(SettingsDamagedDuringRunProgram, RunsDriven) {
    const char* report = std::getenv(test::kDriveReportVariable);
    const char* damageName = std::getenv(kDamageVariable);
    const char* reopen = std::getenv(kReopenVariable);
    const char* mainClose = std::getenv(kMainCloseVariable);
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (!report || !damageName || !reopen || !mainClose || !config)
        GTEST_SKIP() << "the program run that the SettingsDamagedDuringRun test starts";
    const Damage* damage = DamageNamed(damageName);
    ASSERT_NE(damage, nullptr) << damageName;
    const std::string file = SettingsFileIn(config);
    const std::string copy = DamagedCopyBeside(report);
    std::vector<test::ProgramDriver::Visit> visits = {
        {kWindow, false, kDragTarget, [damage, file, copy] { Write(copy, damage->apply(file)); }},
    };
    if (std::string(reopen) == "yes") visits.push_back({kWindow, true});
    test::ProgramDriver::DriveNextApplication(report, std::move(visits), test::ProgramDriver::MainCloseNamed(mainClose));
    test::RunTheProgramHere();
}

std::vector<std::string> NotBoxes(const test::ProgramRun& run) {
    std::vector<std::string> lines;
    for (const std::string& line : run.report)
        if (line.rfind("box: ", 0) != 0) lines.push_back(line);
    return lines;
}

// What a file holds against what it held once damaged; random bytes are
// not worth printing whole.
::testing::AssertionResult Holds(const std::string& file, const std::string& bytes) {
    const std::string held = test::ReadFileText(file);
    if (held == bytes) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << file << " holds " << held.size() << " bytes where " << bytes.size()
                                         << " were; it begins:\n"
                                         << held.substr(0, 200);
}

TEST(SettingsDamagedDuringRun, TheFileStaysAsDamagedTheUserIsToldOnceAndPlacesAreKept) {
    for (const Damage& damage : kDamages) {
        for (const bool reopen : {false, true}) {
            for (const char* close : {"window-manager", "exit"}) {
                SCOPED_TRACE(std::string(damage.name) + (reopen ? ", the window opened again" : "") +
                             ", main window closed by " + close);
                test::RunFolder folder;
                const std::string file = SettingsFileIn(folder.config);
                Write(file, kGoodSettings);

                const test::ProgramRun run =
                    test::RunProgram(folder, kChildTest,
                                     {{kDamageVariable, damage.name},
                                      {kReopenVariable, reopen ? "yes" : "no"},
                                      {kMainCloseVariable, close}},
                                     false);
                EXPECT_EQ(run.status, std::optional<int>(0)) << run.log;
                EXPECT_EQ(test::Boxes(run), std::vector<std::string>{"The settings file " + file +
                                                                     " is damaged and is left as it is: settings "
                                                                     "cannot be read or kept in this run."});
                std::vector<std::string> seen = {"closed " + std::string(kWindow)};
                if (reopen) {
                    seen.push_back(std::string(kWindow) + " at " + kDraggedTo);
                    seen.push_back("closed " + std::string(kWindow));
                }
                EXPECT_EQ(NotBoxes(run), seen);
                const std::string damaged = test::ReadFileText(DamagedCopyBeside(folder.file("report.txt")));
                ASSERT_FALSE(damaged.empty()) << "the file was not damaged";
                EXPECT_TRUE(Holds(file, damaged));
                std::vector<std::string> names;
                for (const auto& entry : fs::directory_iterator(folder.config + "/Kantibo"))
                    names.push_back(entry.path().filename().string());
                EXPECT_EQ(names, std::vector<std::string>{"Kantibo.conf"});
                if (std::string(damage.name) == "ATypoTypedIn") {
                    EXPECT_NE(damaged.find(std::string(kWindow) + "=\""), std::string::npos)
                        << "the window's place was not kept in the file before the damage:\n" << damaged;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kantibo
