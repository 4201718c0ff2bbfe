#pragma once

#include <QTest>

#include "support/WaitLimit.h"

namespace kantibo::test {

// Window tests also run on loaded build machines with few cores, where a
// timer of a few milliseconds can fire a good deal later than asked and a
// fixed pause is sometimes too short. A test waits for the state it needs
// instead, up to a limit that only a real fault reaches; its own checks
// then say what was missing.
template <typename Done>
void WaitUntil(Done done, int limitMs = kWaitLimitMs) {
    static_cast<void>(QTest::qWaitFor(done, limitMs));
}

}  // namespace kantibo::test
