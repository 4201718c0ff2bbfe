#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "support/WaitLimit.h"

namespace kantibo::test {

// Runs `call` in a child process and returns the text it gives back, or
// nothing when it has not returned within `limit` (the child is then
// killed). Whatever the call changes in memory stays in the child, what it
// changes on disk is there for the test to look at. The limit is a last
// resort that only a call which hangs for good reaches; a test that asks
// whether the call waited on a pipe asks a PipeWatchdog, which also lets
// such a call go on.
std::optional<std::string> RunWithDeadline(const std::function<std::string()>& call,
                                           std::chrono::milliseconds limit = kWaitLimit);

}  // namespace kantibo::test
