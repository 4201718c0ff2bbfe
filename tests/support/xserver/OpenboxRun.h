#pragma once

#include <memory>
#include <string>

#include "support/xserver/ChildProcess.h"

namespace kantibo::test {

// openbox managing a display, started and waited for until it has taken
// the screen and answers requests. It reads and writes only folders of its own inside `folder`
// (its output goes to openbox.log there): runs side by side do not share
// its log, and a user's own openbox settings do not change where windows
// go. Stopped when the object goes.
class OpenboxRun {
public:
    OpenboxRun(const std::string& folder, const std::string& display, Clock::time_point until);

    // Empty once openbox manages the screen; else what went wrong.
    const std::string& error() const { return error_; }

private:
    std::unique_ptr<ChildProcess> manager_;
    std::string error_;
};

}  // namespace kantibo::test
