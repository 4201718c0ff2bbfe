/*
 * Runs the program as a separate process and collects what it did. The test binary re-executes
 * itself through /proc/self/exe, with a gtest filter that picks one child test. That child gets a
 * scratch folder as its home, config and runtime directory, the offscreen Qt platform, and the
 * report path in its environment. The parent polls the child, kills it after twice the wait limit,
 * and returns the exit status, the report lines and the combined output log. Under root, the child
 * may run as kNobody when that user can execute the binary.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "MainWindowFixture.h"
#include "mainwindow/windows/ProgramEntry.h"
#include "support/WaitLimit.h"

extern char** environ;

namespace kantibo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Splits text on newlines; a final line without a newline is still kept.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The child's side of a fork before exec: only calls that are safe there.
[[noreturn]] void BecomeProgram(const char* program, char* const* argv, char* const* envp, const char* log,
                                bool asNobody) {
    // If the log cannot be opened, output stays on the inherited streams.
    const int out = ::open(log, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
    }
    // Groups are dropped first, then the group id, then the user id, because after setuid the
    // process can no longer change the others. Exit 126 means the drop failed, and exit 127 means
    // execve failed.
    if (asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
    ::execve(program, argv, envp);
    ::_exit(127);
}

// Whether the user the program runs as under root may reach and start this
// program where it was built.
bool NobodyMayRun() {
    const std::string program = ThisProgram();
    // The identity drop happens in a forked child, so the test process keeps its own identity.
    // Exit 2 means the drop failed, 1 means the binary is not executable, and only a normal exit 0
    // counts as allowed.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        ::_exit(::access(program.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

RunFolder::RunFolder() {
    config = folder_.file("config");
    fs::create_directories(config + "/Kantibo");
    fs::create_directories(folder_.file("home"));
    fs::create_directories(folder_.file("runtime"));
    // The runtime directory is left with owner permissions only.
    fs::permissions(folder_.file("runtime"), fs::perms::owner_all);
}

void RunFolder::GiveTo(uid_t user) const {
    // lchown changes symbolic links themselves, not what they point to, and its results are not
    // checked.
    for (const auto& entry : fs::recursive_directory_iterator(folder_.path()))
        ::lchown(entry.path().c_str(), user, user);
    ::lchown(folder_.path().c_str(), user, user);
}

std::string ThisProgram() { return fs::read_symlink("/proc/self/exe").string(); }

ProgramRun RunProgram(const RunFolder& folder, const std::string& childTest,
                      const std::vector<std::pair<std::string, std::string>>& environment, bool asNobody) {
    const std::string report = folder.file("report.txt");
    const std::string log = folder.file("program.log");
    std::vector<std::pair<std::string, std::string>> replaced = {
        {"KANTIBO_HOME", folder.file("home")},
        {"HOME", folder.file("home")},
        {"XDG_CONFIG_HOME", folder.config},
        {"XDG_RUNTIME_DIR", folder.file("runtime")},
        {"QT_QPA_PLATFORM", "offscreen"},
        // Qt keeps allocations to the end of the process.
        {"ASAN_OPTIONS", "detect_leaks=0"},
        {kDriveReportVariable, report},
    };
    // The caller's pairs are added after the fixed ones, and every name in either list takes away
    // the inherited entry of that name.
    replaced.insert(replaced.end(), environment.begin(), environment.end());
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool overridden = false;
        // rfind from position 0 is a prefix test on "NAME=", so a longer name that merely starts
        // the same way does not match.
        for (const auto& [name, value] : replaced) overridden |= text.rfind(name + "=", 0) == 0;
        if (!overridden) entries.push_back(text);
    }
    for (const auto& [name, value] : replaced) entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    // envp points into the strings held by entries, which stay alive through fork and execve.
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::string program = ThisProgram();
    std::string filter = "--gtest_filter=" + childTest;
    char* argv[] = {program.data(), filter.data(), nullptr};

    ProgramRun run;
    const pid_t child = ::fork();
    if (child == 0) BecomeProgram(program.c_str(), argv, envp.data(), log.c_str(), asNobody);
    // When fork fails, the run is returned without a status, a report or a log.
    if (child < 0) return run;
    const auto end = std::chrono::steady_clock::now() + 2 * kWaitLimit;
    int status = 0;
    // Polls every 50 ms. On timeout the child is killed and reaped, and the log and report are
    // read without setting status.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.log = ReadFileText(log);
            run.report = Lines(ReadFileText(report));
            return run;
        }
        std::this_thread::sleep_for(50ms);
    }
    // A death by signal maps to 128 plus the signal number; for example, SIGKILL, which is 9,
    // gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.report = Lines(ReadFileText(report));
    run.log = ReadFileText(log);
    return run;
}

// asNobody is checked only when the effective user is root.
ProgramUser::ProgramUser() : root(::geteuid() == 0), asNobody(root && NobodyMayRun()) {}

std::vector<std::string> Boxes(const ProgramRun& run) {
    std::vector<std::string> boxes;
    for (const std::string& line : run.report)
        if (line.rfind("box: ", 0) == 0) boxes.push_back(line.substr(5));
    return boxes;
}

std::string Snapshot(const std::string& place) {
    const auto shotOf = [](const fs::path& path) {
        // symlink_status keeps links from being followed. Each entry records its path and numeric
        // file type, and a regular file also records its text.
        const fs::file_status status = fs::symlink_status(path);
        std::string shot = path.string() + " " + std::to_string(static_cast<int>(status.type())) + "\n";
        if (fs::is_regular_file(status)) shot += ReadFileText(path.string()) + "\n";
        return shot;
    };
    std::string shot = shotOf(place);
    if (fs::is_directory(fs::symlink_status(place)))
        for (const auto& entry : fs::recursive_directory_iterator(place)) shot += shotOf(entry.path());
    return shot;
}

[[noreturn]] void RunTheProgramHere() {
    static char name[] = "kantibo";
    static char* argv[] = {name, nullptr};
    // The static storage keeps argv alive through the call, and std::exit passes on KantiboMain's
    // result.
    std::exit(KantiboMain(1, argv));
}

}  // namespace kantibo::test
