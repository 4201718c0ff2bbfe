#include "support/PipeWatchdog.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "support/WaitLimit.h"

namespace kantibo::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLookEvery = std::chrono::milliseconds(20);
constexpr int kPollMs = 10;

bool IsNumber(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> NumberedEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return names;
    while (const dirent* entry = ::readdir(listing))
        if (IsNumber(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

// The flags a descriptor was opened with, as /proc shows them (octal).
std::optional<long> OpenFlags(const std::string& fdinfo) {
    std::ifstream in(fdinfo);
    std::string key;
    while (in >> key) {
        if (key != "flags:") continue;
        std::string octal;
        in >> octal;
        return std::strtol(octal.c_str(), nullptr, 8);
    }
    return std::nullopt;
}

size_t BytesIn(int end) {
    int bytes = 0;
    return ::ioctl(end, FIONREAD, &bytes) == 0 && bytes > 0 ? static_cast<size_t>(bytes) : 0;
}

}  // namespace

PipeWatchdog::PipeWatchdog(const std::string& pipe) {
    pathHandle_ = ::open(pipe.c_str(), O_PATH | O_CLOEXEC);
    if (pathHandle_ < 0) return;
    struct stat info {};
    if (::fstat(pathHandle_, &info) != 0 || !S_ISFIFO(info.st_mode)) {
        ::close(pathHandle_);
        pathHandle_ = -1;
        return;
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;
    thread_ = std::thread([this] { Watch(); });
}

PipeWatchdog::~PipeWatchdog() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    if (pathHandle_ >= 0) ::close(pathHandle_);
}

bool PipeWatchdog::fired() {
    if (pathHandle_ < 0) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    // The look under way may have begun before this call.
    const uint64_t after = looks_ + 2;
    wanted_ = std::max(wanted_, after);
    wake_.notify_all();
    looked_.wait(lock, [&] { return looks_ >= after || fired_; });
    return fired_;
}

void PipeWatchdog::Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
        lock.unlock();
        LookOnce();
        lock.lock();
        ++looks_;
        looked_.notify_all();
        wake_.wait_for(lock, kLookEvery, [this] { return done_ || wanted_ > looks_; });
    }
}

void PipeWatchdog::Fire() {
    std::lock_guard<std::mutex> lock(mutex_);
    fired_ = true;
    looked_.notify_all();
}

void PipeWatchdog::LookOnce() {
    LookForAReader();
    LookForAWriter();
}

// Opening the other end of the pipe from the path would find whatever the
// path names now; this finds the pipe it named at the start.
std::string PipeWatchdog::Reopen() const { return "/proc/self/fd/" + std::to_string(pathHandle_); }

void PipeWatchdog::LookForAReader() {
    const int end = ::open(Reopen().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (end < 0) return;  // no reader
    // Only something other than a wait keeps a reader here this long: give
    // it up and look afresh.
    const auto lastResort = Clock::now() + kWaitLimit;
    for (int round = 0;; ++round) {
        pollfd readers{end, 0, 0};
        ::poll(&readers, 1, 0);
        if (readers.revents & POLLERR) break;  // the reader has gone
        // Once fired, a reader is let go at once: closing this end ends its
        // wait with no bytes.
        if (fired_ || BytesIn(end) > 0 || SomeoneOpenedItToWait(round)) {
            Fire();
            break;
        }
        if (done_ || Clock::now() > lastResort) break;
        ::poll(&readers, 1, kPollMs);
    }
    ::close(end);
}

void PipeWatchdog::LookForAWriter() {
    const int end = ::open(Reopen().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (end < 0) return;
    const auto lastResort = Clock::now() + kWaitLimit;
    for (int round = 0;; ++round) {
        char bytes[4096];
        const ssize_t got = ::read(end, bytes, sizeof bytes);
        if (got > 0) {
            Fire();  // written into the pipe
            continue;
        }
        if (got == 0) break;  // no writer
        if (errno == EINTR) continue;
        if (errno != EAGAIN) break;
        // A writer has the pipe open. Once fired, this end stays open until
        // the writer leaves or the watchdog ends, so the writer is not
        // killed by a broken pipe while the test still runs.
        if (!fired_ && SomeoneOpenedItToWait(round)) Fire();
        if (done_ || (!fired_ && Clock::now() > lastResort)) break;
        pollfd ready{end, POLLIN, 0};
        ::poll(&ready, 1, kPollMs);
    }
    ::close(end);
}

// A descriptor of the pipe opened without O_NONBLOCK, in this process,
// where most calls under test run, and now and then in every process this
// one may look into (the look through all of them is slow). What looks at
// the pipe without waiting has mostly gone before the first of those.
bool PipeWatchdog::SomeoneOpenedItToWait(int round) const {
    const std::string self = std::to_string(::getpid());
    std::vector<std::string> processes{self};
    if (round % 8 == 1) {
        processes = NumberedEntries("/proc");
        std::erase(processes, self);
        processes.insert(processes.begin(), self);
    }
    for (const std::string& process : processes) {
        const std::string table = "/proc/" + process;
        for (const std::string& fd : NumberedEntries(table + "/fd")) {
            struct stat info {};
            if (::stat((table + "/fd/" + fd).c_str(), &info) != 0) continue;
            if (info.st_dev != device_ || info.st_ino != inode_) continue;
            const std::optional<long> flags = OpenFlags(table + "/fdinfo/" + fd);
            if (flags && !(*flags & O_PATH) && !(*flags & O_NONBLOCK)) return true;
        }
    }
    return false;
}

}  // namespace kantibo::test
