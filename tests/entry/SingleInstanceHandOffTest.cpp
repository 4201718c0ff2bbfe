// Two real instances of the program in one program folder: the second hands
// its file to the first through the mailbox and ends at once.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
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

#include "core/Mailbox.h"
#include "core/SingleInstance.h"
#include "support/MidiImageBuilder.h"
#include "support/PipeWatchdog.h"
#include "support/TempFolder.h"
#include "support/WaitLimit.h"

extern char** environ;

namespace kantibo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::kWaitLimit;

// A whole start of the program, with sanitizers, on a busy machine.
constexpr auto kStartLimit = 2 * kWaitLimit;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Polls `done` until it holds or the limit passes.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The environment of this process with some entries replaced.
std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& replaced) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        bool overridden = false;
        for (const auto& [name, value] : replaced) overridden |= text.rfind(name + "=", 0) == 0;
        if (!overridden) entries.push_back(text);
    }
    for (const auto& [name, value] : replaced) entries.push_back(name + "=" + value);
    return entries;
}

// A started program. It is killed and reaped when the object goes, so a
// failing test leaves nothing running.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, const std::string& logFile,
                 const std::string& workingFolder = {}) {
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> argp;
        for (auto& a : argv) argp.push_back(a.data());
        argp.push_back(nullptr);
        std::vector<std::string> envCopy = environment;
        std::vector<char*> envp;
        for (auto& e : envCopy) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argp.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() {
        if (!Running()) return;
        ::kill(pid_, SIGTERM);
        if (!WaitExit(5s)) {
            ::kill(pid_, SIGKILL);
            WaitExit(5s);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool Running() {
        Reap(WNOHANG);
        return pid_ > 0 && !status_;
    }
    // The exit status, or nothing when it still runs after the limit.
    std::optional<int> WaitExit(std::chrono::milliseconds limit) {
        WaitFor([this] { return !Running(); }, limit);
        return status_;
    }

private:
    void Reap(int flags) {
        if (pid_ <= 0 || status_) return;
        int status = 0;
        if (::waitpid(pid_, &status, flags) == pid_)
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};

// The running instance holds an exclusive lock for its whole life; the
// system's lock table shows it without anyone else taking a lock.
bool HoldsFileLock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, owner;
        fields >> number >> kind >> advisory >> mode >> owner;
        if (kind == "FLOCK" && mode == "WRITE" && owner == std::to_string(pid)) return true;
    }
    return false;
}

class SingleInstanceHandOff : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binDir = std::getenv("KANTIBO_BIN_DIR");
        ASSERT_NE(binDir, nullptr) << "KANTIBO_BIN_DIR names the folder of the built program";
        program_ = std::string(binDir) + "/kantibo";
        ASSERT_TRUE(std::filesystem::exists(program_)) << program_;
        if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "no /proc/locks to see the running instance's lock";

        home_ = folder_.file("home");
        std::filesystem::create_directories(home_);
        std::filesystem::create_directories(folder_.file("config"));
        std::filesystem::create_directories(folder_.file("runtime"));
        std::filesystem::permissions(folder_.file("runtime"), std::filesystem::perms::owner_all);
        environment_ = EnvironmentWith({
            {"KANTIBO_HOME", home_},
            {"QT_QPA_PLATFORM", "offscreen"},
            {"XDG_CONFIG_HOME", folder_.file("config")},
            {"XDG_RUNTIME_DIR", folder_.file("runtime")},
            // Qt keeps allocations to the end of the process.
            {"ASAN_OPTIONS", "detect_leaks=0"},
        });
    }

    std::string Log() const { return ReadWhole(folder_.file("kantibo.log")); }

    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments,
                                        const std::string& workingFolder = {}) {
        return std::make_unique<ChildProcess>(program_, arguments, environment_, folder_.file("kantibo.log"),
                                              workingFolder);
    }

    // The first instance, once it holds the lock a second start looks for;
    // a test goes on only when it runs.
    std::unique_ptr<ChildProcess> StartFirstInstance() {
        auto first = Start({});
        EXPECT_TRUE(first->Started());
        EXPECT_TRUE(WaitFor([&] { return HoldsFileLock(first->pid()) || !first->Running(); }, kStartLimit)) << Log();
        EXPECT_TRUE(first->Running()) << Log();
        return first;
    }

    // The exit status of a second start that names `song`; none when it
    // did not end in time.
    std::optional<int> SecondStartStatus(const std::string& song) {
        auto second = Start({song});
        EXPECT_TRUE(second->Started());
        std::optional<int> status = second->WaitExit(kStartLimit);
        EXPECT_TRUE(status.has_value()) << "the second instance did not end\n" << Log();
        return status;
    }

    test::TempFolder folder_;
    std::string program_;
    std::string home_;
    std::vector<std::string> environment_;
};

TEST_F(SingleInstanceHandOff, SecondInstanceHandsItsFileToTheRunningOneAndEnds) {
    std::string song = test::WriteBytes(
        folder_.file("My Song.mid"),
        test::MidiImageBuilder(480)
            .track({test::Tempo(0, 500000), test::NoteOn(0, 0, 60, 100), test::NoteOff(480, 0, 60),
                    test::EndOfTrack(0)})
            .build());
    std::string mailbox = home_ + "/" + kMailboxFileName;

    auto first = StartFirstInstance();
    ASSERT_TRUE(first->Running());

    std::optional<int> status = SecondStartStatus(song);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Log();

    // The running instance may already have taken the mailbox; if not, it
    // holds the path as one line, without quotes.
    std::string handedOver = ReadWhole(mailbox);
    if (!handedOver.empty()) {
        EXPECT_EQ(handedOver, song + "\r\n");
    }

    // It polls every two seconds: the mailbox goes, and the program runs on.
    EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(mailbox); }, kWaitLimit)) << Log();
    EXPECT_TRUE(first->Running()) << Log();
}

// `cd music && kantibo "My Song.mid"` while an instance runs: the running
// instance works in another folder, so the name goes over made whole
// against the second instance's working folder. The lock held here stands
// for the running instance, so the mailbox stays as the second one left it.
TEST_F(SingleInstanceHandOff, ARelativeNameGoesOverAsTheFileItNames) {
    const std::string music = folder_.file("music");
    std::filesystem::create_directories(music);
    test::WriteBytes(music + "/My Song.mid",
                     test::MidiImageBuilder(480).track({test::NoteOn(0, 0, 60, 100), test::EndOfTrack(480)}).build());
    SingleInstanceLock running(home_);
    ASSERT_TRUE(running.TryAcquire());

    auto second = Start({"My Song.mid"}, music);
    ASSERT_TRUE(second->Started());
    std::optional<int> status = second->WaitExit(kStartLimit);
    ASSERT_TRUE(status.has_value()) << "the second instance did not end\n" << Log();
    EXPECT_EQ(*status, 0) << Log();
    const std::string named = std::filesystem::canonical(music).string() + "/My Song.mid";
    EXPECT_EQ(ReadWhole(home_ + "/" + kMailboxFileName), named + "\r\n");
    EXPECT_EQ(TakeMailbox(home_), std::vector<std::string>{named});
}

// The shell has split and unquoted the command line: double quotes left in
// an argument are part of the file's name, and the file of exactly that
// name goes over.
TEST_F(SingleInstanceHandOff, AnArgumentGoesOverAsTheShellGaveIt) {
    const std::string music = folder_.file("music");
    std::filesystem::create_directories(music);
    const std::vector<std::string> names = {"\"q.mid\"", "\"q.mid", "x\".mid", "q.mid"};
    for (const std::string& name : names)
        test::WriteBytes(music + "/" + name,
                         test::MidiImageBuilder(480).track({test::NoteOn(0, 0, 60, 100), test::EndOfTrack(480)}).build());
    SingleInstanceLock running(home_);
    ASSERT_TRUE(running.TryAcquire());
    const std::string folder = std::filesystem::canonical(music).string();

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto second = Start({name}, music);
        ASSERT_TRUE(second->Started());
        std::optional<int> status = second->WaitExit(kStartLimit);
        ASSERT_TRUE(status.has_value()) << "the second instance did not end\n" << Log();
        EXPECT_EQ(*status, 0) << Log();
        EXPECT_EQ(TakeMailbox(home_), std::vector<std::string>{folder + "/" + name});
    }
}

// The working folder is looked at only for a relative name: an absolute one
// goes over from a folder whose name holds a line break.
TEST_F(SingleInstanceHandOff, AnAbsoluteNameGoesOverFromAFolderWithALineBreak) {
    const std::string song = test::WriteBytes(
        folder_.file("song.mid"),
        test::MidiImageBuilder(480).track({test::NoteOn(0, 0, 60, 100), test::EndOfTrack(480)}).build());
    const std::string working = folder_.file("new\nline");
    std::filesystem::create_directories(working);
    SingleInstanceLock running(home_);
    ASSERT_TRUE(running.TryAcquire());

    auto second = Start({song}, working);
    ASSERT_TRUE(second->Started());
    std::optional<int> status = second->WaitExit(kStartLimit);
    ASSERT_TRUE(status.has_value()) << "the second instance did not end\n" << Log();
    EXPECT_EQ(*status, 0) << Log();
    EXPECT_EQ(TakeMailbox(home_), std::vector<std::string>{song});
}

// A pipe in the mailbox's place: the running instance's poll takes it away
// without waiting on it, and goes on taking hand-offs.
TEST_F(SingleInstanceHandOff, AMailboxThatIsAPipeDoesNotStopTheRunningInstance) {
    const std::string song = test::WriteBytes(
        folder_.file("song.mid"),
        test::MidiImageBuilder(480).track({test::NoteOn(0, 0, 60, 100), test::EndOfTrack(480)}).build());
    const std::string mailbox = home_ + "/" + kMailboxFileName;
    auto first = StartFirstInstance();
    ASSERT_TRUE(first->Running());

    ASSERT_EQ(::mkfifo(mailbox.c_str(), 0644), 0);
    test::PipeWatchdog watchdog(mailbox);
    EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(std::filesystem::symlink_status(mailbox)); }, kWaitLimit))
        << Log();

    std::optional<int> status = SecondStartStatus(song);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Log();
    EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(mailbox); }, kWaitLimit)) << "the poll stopped\n"
                                                                                       << Log();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(mailbox + ".reading")));
    EXPECT_TRUE(first->Running()) << Log();
    EXPECT_FALSE(watchdog.fired()) << "the poll waited on the pipe or wrote into it";
}

// What earlier polls left at the name the mailbox is read under, and
// folders put where the mailbox goes while the program runs: a hand-off
// either reaches the running instance or is not said to be made.
TEST_F(SingleInstanceHandOff, FoldersAtTheMailboxsNamesLoseNoHandOff) {
    const std::string song = test::WriteBytes(
        folder_.file("song.mid"),
        test::MidiImageBuilder(480).track({test::NoteOn(0, 0, 60, 100), test::EndOfTrack(480)}).build());
    const std::string mailbox = home_ + "/" + kMailboxFileName;
    const std::string leftOver = mailbox + ".reading";
    std::filesystem::create_directories(leftOver);
    std::ofstream(leftOver + "/notes.txt") << "kept";

    auto first = StartFirstInstance();
    ASSERT_TRUE(first->Running());
    const auto handOffArrives = [&](const char* what) {
        SCOPED_TRACE(what);
        std::optional<int> status = SecondStartStatus(song);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0) << Log();
        EXPECT_TRUE(
            WaitFor([&] { return !std::filesystem::exists(std::filesystem::symlink_status(mailbox)); }, kWaitLimit))
            << "the hand-off was not taken\n"
            << Log();
    };

    handOffArrives("a folder holding a file left at the name the mailbox is read under");
    EXPECT_EQ(ReadWhole(leftOver + "/notes.txt"), "kept");

    std::filesystem::create_directory(mailbox);
    EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(std::filesystem::symlink_status(mailbox)); }, kWaitLimit))
        << "the poll left the empty folder\n"
        << Log();
    handOffArrives("after an empty folder in the mailbox's place");

    // A folder holding a file cannot be cleared: it stays as it is, and a
    // second start does not end as if its file had gone over (it says it
    // could not, in a box that waits here for a click).
    std::filesystem::create_directory(mailbox);
    std::ofstream(mailbox + "/notes.txt") << "mine";
    std::this_thread::sleep_for(5s);  // two polls
    EXPECT_EQ(ReadWhole(mailbox + "/notes.txt"), "mine");
    auto refused = Start({song});
    ASSERT_TRUE(refused->Started());
    const std::optional<int> status = refused->WaitExit(5s);
    EXPECT_NE(status, std::optional<int>(0)) << Log();
    EXPECT_TRUE(first->Running()) << Log();
}

// A pipe, or a link to one, as the user's settings file: the program starts
// and runs (it takes a hand-off), and the pipe is neither read nor written.
TEST_F(SingleInstanceHandOff, ASettingsFileThatIsAPipeIsLeftAlone) {
    const std::string song = test::WriteBytes(
        folder_.file("song.mid"),
        test::MidiImageBuilder(480).track({test::NoteOn(0, 0, 60, 100), test::EndOfTrack(480)}).build());
    const std::string settings = folder_.file("config/Kantibo/Kantibo.conf");
    std::filesystem::create_directories(folder_.file("config/Kantibo"));
    for (const bool throughALink : {false, true}) {
        SCOPED_TRACE(throughALink ? "through a link" : "the pipe itself");
        const std::string pipe = throughALink ? folder_.file("pipe") : settings;
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        if (throughALink) std::filesystem::create_symlink(pipe, settings);
        {
            test::PipeWatchdog watchdog(pipe);
            auto first = StartFirstInstance();
            ASSERT_TRUE(first->Running());

            std::optional<int> status = SecondStartStatus(song);
            ASSERT_TRUE(status.has_value());
            EXPECT_EQ(*status, 0) << Log();
            const std::string mailbox = home_ + "/" + kMailboxFileName;
            EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(mailbox); }, kWaitLimit))
                << "the running instance took no hand-off\n"
                << Log();
            EXPECT_TRUE(first->Running()) << Log();
            EXPECT_FALSE(watchdog.fired()) << "the program waited on the pipe or wrote into it";
        }
        EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(pipe)));
        EXPECT_EQ(std::filesystem::is_symlink(settings), throughALink);
        std::filesystem::remove(settings);
        std::filesystem::remove(pipe);
    }
}

}  // namespace
}  // namespace kantibo
