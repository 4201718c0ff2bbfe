// The steady playback clock: a wait never ends before its deadline, a stop
// cuts a long wait short, and the stretch it spins stays within its bounds.
// (How punctual and how cheap the waits are is measured in
// bench_playback_timing.)

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "src/PlayClock.h"
#include "support/WaitLimit.h"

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
    // Twice the shared limit asked for; back well before the limit, however
    // late the threads run.
    const int64_t limit = std::chrono::nanoseconds(kantibo::test::kWaitLimit).count();
    SteadyPlayClock clock;
    WakeSignal wake;
    const int64_t start = clock.Now();
    std::thread stopper([&wake] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wake.Raise();
    });
    clock.WaitUntil(start + 2 * limit, wake);
    stopper.join();
    EXPECT_LT(clock.Now() - start, limit);
    // A raised signal stays raised: later waits return at once.
    const int64_t again = clock.Now();
    clock.WaitUntil(again + 2 * limit, wake);
    EXPECT_LT(clock.Now() - again, limit);
}

}  // namespace
}  // namespace qz::test
