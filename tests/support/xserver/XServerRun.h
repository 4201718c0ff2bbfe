#pragma once

#include <chrono>
#include <map>
#include <string>

#include "support/WaitLimit.h"

namespace kantibo::test {

// How long a test on an X server of its own waits for anything the X
// server or the window manager does before it calls it missing: the same
// as for anything else a test waits for.
inline constexpr std::chrono::seconds kXServerWaitLimit = kWaitLimit;

struct XServerRun {
    int width = 1600;
    int height = 1200;
    // openbox manages the screen before the test shows any window.
    bool windowManager = false;
    // Set for the test's run besides DISPLAY and the xcb platform.
    std::map<std::string, std::string> environment = {};
};

// Runs the current test again, in a new process of this test program, on a
// fresh Xvfb display (with openbox on it when asked) and the xcb platform.
// Fails the current test when that run fails, does not end in its time, or
// the X server or window manager cannot be started. Xvfb, openbox and the
// run never outlive the call.
void RunThisTestOnItsOwnXServer(const XServerRun& run);

}  // namespace kantibo::test
