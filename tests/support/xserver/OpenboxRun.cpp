/*
 * Starts openbox on `display` with config and cache folders of its own under `folder`, then waits,
 * bounded by `until`, until it has taken the screen and has answered a request. Both checks go
 * through a separate xcb connection that is closed before the constructor returns. When openbox
 * cannot start, ends early or is too slow, it is stopped and its log is added to the error.
 */
#include "support/xserver/OpenboxRun.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "support/xserver/WindowManagerState.h"

namespace kantibo::test {

OpenboxRun::OpenboxRun(const std::string& folder, const std::string& display, Clock::time_point until) {
    const Clock::time_point began = Clock::now();
    const auto program = FindProgram("openbox");
    if (!program) {
        error_ = "openbox is missing (package openbox)";
        return;
    }
    const std::string config = folder + "/openbox-config";
    const std::string cache = folder + "/openbox-cache";
    std::error_code made;
    std::filesystem::create_directories(config, made);
    std::filesystem::create_directories(cache, made);
    // Session management is turned off, and the XDG variables point openbox at the private
    // folders.
    manager_ = std::make_unique<ChildProcess>(ChildProcess::Start{
        *program,
        {"--sm-disable"},
        EnvironmentWith({{"DISPLAY", display}, {"XDG_CONFIG_HOME", config}, {"XDG_CACHE_HOME", cache}}),
        folder + "/openbox.log"});
    if (!manager_->error().empty()) {
        error_ = manager_->error();
        return;
    }
    // xcb_connect returns a connection object even when it fails, so the disconnect below runs in
    // every case.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection)) {
        error_ = "cannot connect to the X server on " + display;
    } else {
        while (!WindowManagerHasTakenScreen(connection)) {
            // Checking that openbox is still alive on each round makes a crash fail at once rather
            // than at `until`.
            if (!manager_->Running()) {
                error_ = "openbox ended before it took the screen";
                break;
            }
            if (Clock::now() >= until) {
                error_ = "openbox did not take the screen in " + SecondsSince(began);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // openbox names itself before its start is over, and what reaches
        // it in that time can stay unread until something more arrives: a
        // window shown then may never be framed. Once it answers a request
        // it reads everything as it comes.
        if (error_.empty() &&
            !WindowManagerCaughtUp(connection, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   std::max(until - Clock::now(), Clock::duration::zero()))))
            error_ = "openbox took the screen but answered no request in " + SecondsSince(began);
    }
    // On failure, openbox gets five seconds to end; its output is read only after that, so it is
    // complete.
    xcb_disconnect(connection);
    if (!error_.empty()) {
        manager_->Stop(std::chrono::seconds(5));
        error_ += "; its output:\n" + manager_->output();
    }
}

}  // namespace kantibo::test
