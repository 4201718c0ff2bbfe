#pragma once

#include <memory>
#include <string>

#include "support/xserver/ChildProcess.h"

namespace kantibo::test {

// An Xvfb server on a display of its own: the server itself picks a free
// display number and names it once it takes connections, so servers started
// at the same instant never reach for the same one. Stopped when the object
// goes.
class XvfbServer {
public:
    // The server's output goes to xvfb.log in `folder`.
    XvfbServer(const std::string& folder, int width, int height, Clock::time_point until);

    // Empty when the server is up; else what went wrong.
    const std::string& error() const { return error_; }
    // As DISPLAY names it: ":<number>".
    const std::string& display() const { return display_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
    std::string error_;
};

}  // namespace kantibo::test
