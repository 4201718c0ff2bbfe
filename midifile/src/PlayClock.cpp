#include "PlayClock.h"

#include <chrono>

namespace qz {
namespace {

using Steady = std::chrono::steady_clock;

int64_t SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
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
    if (deadline - SteadyNow() >= kSleepThreshold) wake.SleepUntil(deadline - kSpinMargin);
    while (!wake.Raised() && SteadyNow() < deadline) CpuRelax();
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
