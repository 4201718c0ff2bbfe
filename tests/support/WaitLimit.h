#pragma once

#include <chrono>

namespace kantibo::test {

// How long a test waits for something that normally takes well under a
// second before it calls it missing. The tests run side by side with
// sanitizers on machines that are busy with other work, where a thread or
// a process may get its turn seconds late; only a real fault reaches this.
// A wait for a whole start of the program and what follows it takes a
// multiple of it.
inline constexpr std::chrono::seconds kWaitLimit{60};
inline constexpr int kWaitLimitMs = static_cast<int>(std::chrono::milliseconds(kWaitLimit).count());

}  // namespace kantibo::test
