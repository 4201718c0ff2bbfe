// The watchdog the pipe tests lean on: it finds whoever waits on a pipe,
// in this process or another, lets them go, and takes a look without
// waiting for no wait, however often it happens.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "support/PipeWatchdog.h"
#include "support/RunWithDeadline.h"
#include "support/TempFolder.h"
#include "support/WaitLimit.h"

namespace kantibo::test {
namespace {

using namespace std::chrono_literals;

std::string MakePipe(const TempFolder& folder, const std::string& name = "pipe") {
    const std::string path = folder.file(name);
    EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
    return path;
}

// Runs `wait` on a thread of this process. Returns whether it came back by
// itself: should the watchdog not let it go, the test does, after the
// shared limit, so a broken watchdog fails the test without holding it up.
bool CameBackByItself(const std::string& pipe, const std::function<void()>& wait) {
    std::atomic<bool> back{false};
    std::thread waiter([&] {
        wait();
        back = true;
    });
    const auto giveUp = std::chrono::steady_clock::now() + kWaitLimit;
    while (!back && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(5ms);
    const bool byItself = back;
    while (!back) {
        // Both ends, without waiting: whichever the waiter lacks.
        const int end = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        std::this_thread::sleep_for(5ms);
        if (end >= 0) ::close(end);
    }
    waiter.join();
    return byItself;
}

TEST(PipeWatchdog, APipeNobodyOpensIsNoWait) {
    TempFolder folder;
    const std::string pipe = MakePipe(folder);
    PipeWatchdog watchdog(pipe);
    EXPECT_FALSE(watchdog.fired());
    EXPECT_FALSE(watchdog.fired());
}

TEST(PipeWatchdog, AReaderWaitingInThisProcessIsFoundAndLetGo) {
    TempFolder folder;
    const std::string pipe = MakePipe(folder);
    PipeWatchdog watchdog(pipe);
    ssize_t got = 1;
    EXPECT_TRUE(CameBackByItself(pipe, [&] {
        const int end = ::open(pipe.c_str(), O_RDONLY | O_CLOEXEC);
        char byte = 0;
        if (end >= 0) got = ::read(end, &byte, 1);
        if (end >= 0) ::close(end);
    }));
    EXPECT_TRUE(watchdog.fired());
    EXPECT_EQ(got, 0) << "let go with no bytes";
}

TEST(PipeWatchdog, AWriterWaitingInThisProcessIsFoundAndLetGo) {
    TempFolder folder;
    const std::string pipe = MakePipe(folder);
    PipeWatchdog watchdog(pipe);
    EXPECT_TRUE(CameBackByItself(pipe, [&] {
        const int end = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        if (end >= 0 && ::write(end, "settings", 8) == 8) ::close(end);
    }));
    EXPECT_TRUE(watchdog.fired());
}

// Both ends opened without waiting: the write itself is what counts.
TEST(PipeWatchdog, BytesWrittenWithoutWaitingAreFound) {
    TempFolder folder;
    const std::string pipe = MakePipe(folder);
    PipeWatchdog watchdog(pipe);
    const int end = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(end, 0);
    ASSERT_EQ(::write(end, "x", 1), 1);
    EXPECT_TRUE(watchdog.fired());
    ::close(end);
}

TEST(PipeWatchdog, AReaderWaitingInAnotherProcessIsFoundAndLetGo) {
    TempFolder folder;
    const std::string pipe = MakePipe(folder);
    PipeWatchdog watchdog(pipe);
    const std::optional<std::string> outcome = RunWithDeadline([&] {
        const int end = ::open(pipe.c_str(), O_RDONLY | O_CLOEXEC);
        char byte = 0;
        const ssize_t got = end >= 0 ? ::read(end, &byte, 1) : -1;
        return "read " + std::to_string(got);
    });
    EXPECT_EQ(outcome, std::optional<std::string>("read 0"));
    EXPECT_TRUE(watchdog.fired());
}

TEST(PipeWatchdog, APipeRenamedAwayIsStillWatched) {
    TempFolder folder;
    const std::string pipe = MakePipe(folder);
    PipeWatchdog watchdog(pipe);
    const std::string moved = folder.file("moved");
    std::filesystem::rename(pipe, moved);
    EXPECT_TRUE(CameBackByItself(moved, [&] {
        const int end = ::open(moved.c_str(), O_RDONLY | O_CLOEXEC);
        char byte = 0;
        if (end >= 0 && ::read(end, &byte, 1) >= 0) ::close(end);
    }));
    EXPECT_TRUE(watchdog.fired());
}

// How the program looks at what may be a pipe: it opens without waiting,
// sees the kind of file and closes. Many such looks, some held a while,
// while the watchdog looks on: none of them is a wait.
TEST(PipeWatchdog, LooksWithoutWaitingAreNoWait) {
    TempFolder folder;
    const std::string pipe = MakePipe(folder);
    PipeWatchdog watchdog(pipe);
    std::atomic<bool> stop{false};
    std::thread looker([&] {
        for (int round = 0; !stop; ++round) {
            for (const int mode : {O_RDONLY, O_WRONLY, O_RDWR}) {
                const int end = ::open(pipe.c_str(), mode | O_NONBLOCK | O_CLOEXEC);
                if (end < 0) continue;
                struct stat info {};
                ::fstat(end, &info);
                if (round % 50 == 0) std::this_thread::sleep_for(30ms);
                ::close(end);
            }
        }
    });
    bool fired = false;
    for (int i = 0; i < 10 && !fired; ++i) fired = watchdog.fired();
    stop = true;
    looker.join();
    EXPECT_FALSE(fired);
    EXPECT_FALSE(watchdog.fired());
}

TEST(PipeWatchdog, APathThatIsNoPipeIsNotWatched) {
    TempFolder folder;
    std::ofstream(folder.file("plain"), std::ios::binary) << "kept";
    std::filesystem::create_directory(folder.file("folder"));
    for (const std::string name : {"plain", "folder", "missing"}) {
        SCOPED_TRACE(name);
        PipeWatchdog watchdog(folder.file(name));
        EXPECT_FALSE(watchdog.fired());
    }
    std::ifstream plain(folder.file("plain"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(plain), {}), "kept");
}

}  // namespace
}  // namespace kantibo::test
