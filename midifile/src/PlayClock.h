#pragma once

// The playback engine's reference clock: a time in nanoseconds that never
// goes back, and a wait for a deadline on it that another thread can cut
// short. The steady clock plays in real time; a virtual clock jumps to each
// deadline at once (offline rendering, tests of the schedule).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace qz {

// Raised by the caller's thread to end a playback thread's waits early; it
// stays raised, so every later wait of that playback returns at once.
class WakeSignal {
public:
    void Raise();
    bool Raised() const { return raised_.load(std::memory_order_acquire); }
    // Sleeps until the steady clock reaches `deadline` (nanoseconds) or the
    // signal is raised.
    void SleepUntil(int64_t deadline);

private:
    std::atomic<bool> raised_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
};

class PlayClock {
public:
    virtual ~PlayClock() = default;
    virtual int64_t Now() = 0;
    // Returns once Now() has reached the deadline, or earlier when `wake`
    // is raised.
    virtual void WaitUntil(int64_t deadline, WakeSignal& wake) = 0;
};

// std::chrono::steady_clock (the monotonic clock). A wait sleeps to an
// absolute deadline shortly before its time (clock_nanosleep) and spins on
// the clock only for the last stretch. That stretch follows how late the
// sleeps wake: it settles where three wake-ups in four come in time, within
// 20 to 150 microseconds, so a dense song costs a few percent of a core,
// not a whole one. Long waits sleep on the wake signal first, so a stop
// cuts them short.
class SteadyPlayClock : public PlayClock {
public:
    // The last part of a wait that sleeps without looking at the wake signal.
    static constexpr int64_t kUninterruptedSleep = 10'000'000;
    // Bounds of the spun stretch before each deadline.
    static constexpr int64_t kLeastSpin = 20'000;
    static constexpr int64_t kMostSpin = 150'000;

    int64_t Now() override;
    void WaitUntil(int64_t deadline, WakeSignal& wake) override;
    // The stretch the next wait spins, in nanoseconds.
    int64_t SpinMargin() const { return spinMargin_.load(std::memory_order_relaxed); }

private:
    std::atomic<int64_t> spinMargin_{4 * kLeastSpin};
};

// Readies the calling thread for keeping time: timer wake-ups as exact as
// the kernel gives them, and the real-time scheduling policy where the
// system grants it (an unprivileged process or a container refuses it; the
// thread then stays as it was). True when the real-time policy was granted.
bool PrepareTimingThread();
// Whether PrepareTimingThread asks for the real-time policy at all (it does
// unless told otherwise): lets a measurement see what a user without the
// privilege gets.
void AllowRealTimePolicy(bool allow);

// Time moves only when the engine waits: each wait jumps to its deadline
// after telling `advance` how far the clock goes (from, to).
class VirtualPlayClock : public PlayClock {
public:
    using Advance = std::function<void(int64_t from, int64_t to)>;
    explicit VirtualPlayClock(Advance advance = {}) : advance_(std::move(advance)) {}

    int64_t Now() override { return now_.load(); }
    void WaitUntil(int64_t deadline, WakeSignal& wake) override;

private:
    Advance advance_;
    std::atomic<int64_t> now_{0};
};

// The clock playback uses: the steady clock, or one a test installed (null
// puts the steady clock back). A playback keeps the clock it started with.
std::shared_ptr<PlayClock> CurrentPlayClock();
void UsePlayClock(std::shared_ptr<PlayClock> clock);

}  // namespace qz
