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

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MainWindowFixture.h"
#include "ProgramDriver.h"
#include "core/OptionsDialogLogic.h"
#include "mainwindow/windows/ProgramEntry.h"
#include "playback/windows/BatchDialog.h"
#include "support/TempFolder.h"
#include "support/WaitLimit.h"
#include "voices/windows/VoiceWindowServices.h"

extern char** environ;

namespace kantibo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kReportVariable = "KANTIBO_TEST_DRIVE_REPORT";
constexpr const char* kMainCloseVariable = "KANTIBO_TEST_DRIVE_MAIN_CLOSE";
constexpr const char* kChildTest = "UnusableSettingsProgram.RunsDriven";

// The user the program runs as when the test runs as root, for whom
// permissions hold.
constexpr uid_t kNobody = 65534;

const std::vector<std::string> kWindows = {kOptionsWindowName, kBatchWindowName, "frmVolume", kVoiceViewName};

// The program itself, in the process the table test starts. Without the
// table test's environment there is nothing to run.
TEST(UnusableSettingsProgram, RunsDriven) {
    const char* report = std::getenv(kReportVariable);
    const char* mainClose = std::getenv(kMainCloseVariable);
    if (!report || !mainClose) GTEST_SKIP() << "the program run that the UnusableSettings tests start";
    test::ProgramDriver::DriveNextApplication(report, kWindows,
                                              std::string(mainClose) == "exit"
                                                  ? test::ProgramDriver::MainClose::Exit
                                                  : test::ProgramDriver::MainClose::WindowManager);
    static char name[] = "kantibo";
    static char* argv[] = {name, nullptr};
    std::exit(KantiboMain(1, argv));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every name, kind and byte at a place and under it.
std::string Snapshot(const std::string& place) {
    const auto shotOf = [](const fs::path& path) {
        const fs::file_status status = fs::symlink_status(path);
        std::string shot = path.string() + " " + std::to_string(static_cast<int>(status.type())) + "\n";
        if (fs::is_regular_file(status)) shot += test::ReadFileText(path.string()) + "\n";
        return shot;
    };
    std::string shot = shotOf(place);
    if (fs::is_directory(fs::symlink_status(place)))
        for (const auto& entry : fs::recursive_directory_iterator(place)) shot += shotOf(entry.path());
    return shot;
}

std::string NoiseBytes() {
    std::string bytes;
    uint32_t state = 20240611;
    for (int i = 0; i < 600; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The test program, started again for each run of the program.
std::string ThisProgram() { return fs::read_symlink("/proc/self/exe").string(); }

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

struct ProgramRun {
    std::optional<int> status;
    std::vector<std::string> report;
    std::string log;
};

// The child's side of a fork before exec: only calls that are safe there.
[[noreturn]] void BecomeProgram(const char* program, char* const* argv, char* const* envp, const char* log,
                                bool asNobody) {
    const int out = ::open(log, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
    }
    if (asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
    ::execve(program, argv, envp);
    ::_exit(127);
}

// A folder for one run, every part of it the running user's.
class RunFolder {
public:
    RunFolder() {
        config = folder_.file("config");
        fs::create_directories(config + "/Kantibo");
        fs::create_directories(folder_.file("home"));
        fs::create_directories(folder_.file("runtime"));
        fs::permissions(folder_.file("runtime"), fs::perms::owner_all);
    }

    std::string file(const std::string& name) const { return folder_.file(name); }

    void GiveTo(uid_t user) const {
        for (const auto& entry : fs::recursive_directory_iterator(folder_.path()))
            ::lchown(entry.path().c_str(), user, user);
        ::lchown(folder_.path().c_str(), user, user);
    }

    std::string config;

private:
    test::TempFolder folder_;
};

// This program started again to run the program as `asNobody` says, its
// main window closed as `close` says.
ProgramRun RunProgram(const RunFolder& folder, MainClose close, bool asNobody) {
    const std::string report = folder.file("report.txt");
    const std::string log = folder.file("program.log");
    std::vector<std::string> environment;
    const std::vector<std::pair<std::string, std::string>> replaced = {
        {"KANTIBO_HOME", folder.file("home")},
        {"HOME", folder.file("home")},
        {"XDG_CONFIG_HOME", folder.config},
        {"XDG_RUNTIME_DIR", folder.file("runtime")},
        {"QT_QPA_PLATFORM", "offscreen"},
        // Qt keeps allocations to the end of the process.
        {"ASAN_OPTIONS", "detect_leaks=0"},
        {kReportVariable, report},
        {kMainCloseVariable, close == MainClose::Exit ? "exit" : "window-manager"},
    };
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool overridden = false;
        for (const auto& [name, value] : replaced) overridden |= text.rfind(name + "=", 0) == 0;
        if (!overridden) environment.push_back(text);
    }
    for (const auto& [name, value] : replaced) environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::string program = ThisProgram();
    std::string filter = std::string("--gtest_filter=") + kChildTest;
    char* argv[] = {program.data(), filter.data(), nullptr};

    ProgramRun run;
    const pid_t child = ::fork();
    if (child == 0) BecomeProgram(program.c_str(), argv, envp.data(), log.c_str(), asNobody);
    if (child < 0) return run;
    // A whole run: a start, windows opened and closed, an end.
    const auto end = std::chrono::steady_clock::now() + 2 * test::kWaitLimit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.log = test::ReadFileText(log);
            run.report = Lines(test::ReadFileText(report));
            return run;
        }
        std::this_thread::sleep_for(50ms);
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.report = Lines(test::ReadFileText(report));
    run.log = test::ReadFileText(log);
    return run;
}

// Whether the user the program runs as under root may reach and start this
// program where it was built.
bool NobodyMayRun() {
    const std::string program = ThisProgram();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        ::_exit(::access(program.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Who runs the program: under root another user, for whom permissions hold,
// when that user can start it; otherwise the user running the test.
struct ProgramUser {
    ProgramUser() : root(::geteuid() == 0), asNobody(root && NobodyMayRun()) {}
    // Whether permissions that forbid writing hold for the program.
    bool PermissionsHold() const { return !root || asNobody; }
    bool root;
    bool asNobody;
};

std::vector<std::string> Boxes(const ProgramRun& run) {
    std::vector<std::string> boxes;
    for (const std::string& line : run.report)
        if (line.rfind("box: ", 0) == 0) boxes.push_back(line.substr(5));
    return boxes;
}

void ExpectEveryWindowClosed(const ProgramRun& run) {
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
    const ProgramUser user;
    std::string skipped;
    for (const Case& c : kCases) {
        const bool restricted = c.fileMode || c.folderMode;
        if (restricted && !user.PermissionsHold()) {
            skipped += std::string(" ") + c.name;
            continue;
        }
        for (const MainClose close : kMainCloses) {
            SCOPED_TRACE(std::string(c.name) + ", main window closed by " + NameOf(close));
            RunFolder folder;
            const std::string message = c.make(folder.config);
            if (user.asNobody) folder.GiveTo(kNobody);
            const std::string settings = folder.config + "/Kantibo";
            if (c.fileMode) fs::permissions(settings + "/Kantibo.conf", *c.fileMode);
            if (c.folderMode) fs::permissions(settings, *c.folderMode);
            const std::string before = Snapshot(settings);

            const ProgramRun run = RunProgram(folder, close, user.asNobody);
            EXPECT_EQ(run.status, std::optional<int>(0)) << run.log;
            EXPECT_EQ(Boxes(run), std::vector<std::string>{message});
            ExpectEveryWindowClosed(run);
            EXPECT_EQ(Snapshot(settings), before);
            if (c.folderMode) fs::permissions(settings, fs::perms::owner_all);
        }
    }
    if (!skipped.empty())
        GTEST_SKIP() << "run as root, and user " << kNobody << " cannot start " << ThisProgram()
                     << ": the cases of permissions were not tried (" << skipped << " ); the other cases ran";
}

TEST(UnusableSettings, APlainFileTheUserMayWriteKeepsTheWindowsPlaces) {
    const ProgramUser user;
    for (const MainClose close : kMainCloses) {
        SCOPED_TRACE(std::string("main window closed by ") + NameOf(close));
        RunFolder folder;
        const std::string file = folder.config + "/Kantibo/Kantibo.conf";
        Write(file, "[FormPosition]\nfrmOptions=\"1200,900,9000,6600\"\n");
        if (user.asNobody) folder.GiveTo(kNobody);

        const ProgramRun run = RunProgram(folder, close, user.asNobody);
        EXPECT_EQ(run.status, std::optional<int>(0)) << run.log;
        EXPECT_EQ(Boxes(run), std::vector<std::string>{});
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
