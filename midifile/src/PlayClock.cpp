#include "PlayClock.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace qz {
namespace {

using Steady = std::chrono::steady_clock;

int64_t SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

// An absolute deadline on the monotonic clock, which steady_clock reads:
// no drift from computing a relative sleep.
void SleepUntilMonotonic(int64_t deadline) {
    timespec until{};
    until.tv_sec = static_cast<time_t>(deadline / 1'000'000'000);
    until.tv_nsec = static_cast<long>(deadline % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

std::mutex& ClockMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<PlayClock>& InstalledClock() {
    static std::shared_ptr<PlayClock> clock;
    return clock;
}

}  // namespace

void WakeSignal::Raise() {
    {
        std::lock_guard lock(mutex_);
        raised_.store(true, std::memory_order_release);
    }
    changed_.notify_all();
}

void WakeSignal::SleepUntil(int64_t deadline) {
    const Steady::time_point until{std::chrono::nanoseconds(deadline)};
    std::unique_lock lock(mutex_);
    changed_.wait_until(lock, until, [this] { return Raised(); });
}

int64_t SteadyPlayClock::Now() { return SteadyNow(); }

void SteadyPlayClock::WaitUntil(int64_t deadline, WakeSignal& wake) {
    const int64_t wakeAt = deadline - SpinMargin();
    if (wakeAt - SteadyNow() > kUninterruptedSleep) wake.SleepUntil(wakeAt - kUninterruptedSleep);
    if (!wake.Raised() && SteadyNow() < wakeAt) {
        SleepUntilMonotonic(wakeAt);
        // Three steps up for a wake-up later than the margin, one down for
        // one in time: the margin settles at the third quartile of the
        // lateness, unmoved by the rare long delays of a busy machine that
        // no affordable spin would cover.
        constexpr int64_t kStep = 2'000;
        const int64_t margin = SpinMargin();
        const int64_t next = SteadyNow() - wakeAt > margin ? margin + 3 * kStep : margin - kStep;
        spinMargin_.store(std::clamp<int64_t>(next, kLeastSpin, kMostSpin), std::memory_order_relaxed);
    }
    while (!wake.Raised() && SteadyNow() < deadline) CpuRelax();
}

namespace {
std::atomic<bool> realTimeAllowed{true};
}  // namespace

void AllowRealTimePolicy(bool allow) { realTimeAllowed.store(allow); }

bool PrepareTimingThread() {
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    if (!realTimeAllowed.load()) return false;
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO) + 10;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

void VirtualPlayClock::WaitUntil(int64_t deadline, WakeSignal& wake) {
    if (wake.Raised()) return;
    const int64_t from = now_.load();
    if (deadline <= from) return;
    if (advance_) advance_(from, deadline);
    now_.store(deadline);
}

std::shared_ptr<PlayClock> CurrentPlayClock() {
    std::lock_guard lock(ClockMutex());
    auto& clock = InstalledClock();
    if (!clock) clock = std::make_shared<SteadyPlayClock>();
    return clock;
}

void UsePlayClock(std::shared_ptr<PlayClock> clock) {
    std::lock_guard lock(ClockMutex());
    InstalledClock() = std::move(clock);
}

}  // namespace qz
