// The steady playback clock: a wait never ends before its deadline, a stop
// cuts a long wait short, and the stretch it spins stays within its bounds.
// (How punctual and how cheap the waits are is measured in
// bench_playback_timing.)

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "src/PlayClock.h"

namespace qz::test {
namespace {

constexpr int64_t kMs = 1'000'000;

TEST(SteadyPlayClock, NoWaitEndsBeforeItsDeadline) {
    SteadyPlayClock clock;
    WakeSignal wake;
    for (int64_t span : {int64_t{0}, kMs / 10, kMs, 3 * kMs, 12 * kMs, 25 * kMs}) {
        const int64_t deadline = clock.Now() + span;
        clock.WaitUntil(deadline, wake);
        EXPECT_GE(clock.Now(), deadline) << span;
        EXPECT_GE(clock.SpinMargin(), SteadyPlayClock::kLeastSpin);
        EXPECT_LE(clock.SpinMargin(), SteadyPlayClock::kMostSpin);
    }
}

TEST(SteadyPlayClock, ARaisedSignalEndsALongWaitEarly) {
    SteadyPlayClock clock;
    WakeSignal wake;
    const int64_t start = clock.Now();
    std::thread stopper([&wake] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wake.Raise();
    });
    clock.WaitUntil(start + 10'000 * kMs, wake);
    stopper.join();
    // Far from the ten seconds asked for: at most the uninterrupted last
    // stretch of a wait, and the thread's start, on a busy machine.
    EXPECT_LT(clock.Now() - start, 2'000 * kMs);
    // A raised signal stays raised: later waits return at once.
    const int64_t again = clock.Now();
    clock.WaitUntil(again + 10'000 * kMs, wake);
    EXPECT_LT(clock.Now() - again, 2'000 * kMs);
}

}  // namespace
}  // namespace qz::test
