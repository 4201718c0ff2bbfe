#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace kantibo::test {

// Runs `call` in a child process and returns the text it gives back, or
// nothing when it has not returned within `limit` (the child is then
// killed). A call that would block for good fails its test instead of
// holding up the whole run; whatever the call changes in memory stays in
// the child, what it changes on disk is there for the test to look at.
std::optional<std::string> RunWithDeadline(const std::function<std::string()>& call,
                                           std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace kantibo::test
