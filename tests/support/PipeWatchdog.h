#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace kantibo::test {

// Tells whether anyone, in this process or another, waited on a named pipe
// or wrote into it while the watchdog lived, and frees whoever waits so the
// test goes on and fails on `fired()` instead of holding up the run.
//
// The verdict rests on what was done to the pipe, never on how long a call
// took: it holds on a machine of any speed. The program may look at the
// pipe through a descriptor opened without waiting (O_NONBLOCK) and close it
// again; that is no wait and does not count. What counts:
//  - a descriptor of the pipe opened to wait (without O_NONBLOCK), which is
//    how a reader or writer that waits for the other end starts;
//  - bytes in the pipe.
//
// Every few milliseconds the watchdog looks for someone at either end: a
// writer's open without waiting succeeds only while a reader has the pipe
// open (or waits in open() for a writer, which this open lets go on), and a
// read without waiting tells a writer from none. While it finds someone it
// keeps its own end open, so a waiting reader goes on to wait in read()
// rather than leave, and looks through the descriptor tables in /proc until
// that someone either leaves or shows a descriptor opened to wait.
//
// A call that waits in open() and, once let go, closes the pipe again
// without reading or writing may pass unseen; one that goes on to read or
// write is always found.
//
// The test itself holds no end of the pipe while a watchdog watches it:
// the watchdog cannot tell the test's reader from the program's. The pipe
// is followed by its inode from the start, so it may be renamed or removed
// meanwhile. A path that is no pipe is not watched, and `fired()` stays
// false.
class PipeWatchdog {
public:
    explicit PipeWatchdog(const std::string& pipe);
    ~PipeWatchdog();
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    // Looks once more before it answers, so someone who waits on the pipe
    // at the time of the call is found.
    bool fired();

private:
    void Watch();
    void LookOnce();
    void Fire();
    void LookForAReader();
    void LookForAWriter();
    bool SomeoneOpenedItToWait(int round) const;
    std::string Reopen() const;

    int pathHandle_ = -1;  // O_PATH: neither end of the pipe
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::atomic<bool> done_{false};
    std::atomic<bool> fired_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable looked_;
    uint64_t looks_ = 0;
    uint64_t wanted_ = 0;
    std::thread thread_;
};

}  // namespace kantibo::test
