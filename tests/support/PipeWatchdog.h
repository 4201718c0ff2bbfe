#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace kantibo::test {

// For a call that has to stay on this thread (a window's handler): should
// it wait on the named pipe past the limit, the watchdog opens the pipe's
// other end and closes it again, which ends a reader's wait with no bytes.
// The call then returns and the test fails on `fired()` (and whatever the
// empty read led to) instead of holding up the run.
class PipeWatchdog {
public:
    explicit PipeWatchdog(std::string pipe, std::chrono::milliseconds limit = std::chrono::seconds(20))
        : pipe_(std::move(pipe)), thread_([this, limit] { Watch(limit); }) {}
    ~PipeWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    bool fired() {
        std::lock_guard<std::mutex> lock(mutex_);
        return fired_;
    }

private:
    void Watch(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, limit, [this] { return done_; })) return;
        fired_ = true;
        // Keeps releasing until the test ends: a reader may open the pipe
        // more than once.
        while (!done_) {
            const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
        }
    }

    std::string pipe_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

}  // namespace kantibo::test
