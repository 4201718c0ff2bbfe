#pragma once

// A benchmark times work only if the work was done: each one checks that
// what it timed succeeded and did what it claims, and ends the whole run
// with a message and a failing exit status otherwise, so that a smoke run
// cannot pass over a broken benchmark.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "benchmark check failed: %s\n", what.c_str());
    std::fflush(nullptr);
    std::exit(EXIT_FAILURE);
}

inline void Require(bool done, const std::string& what) {
    if (!done) Fail(what);
}

}  // namespace bench
