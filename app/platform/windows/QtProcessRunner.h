#pragma once

#include "platform/ProcessRunner.h"

namespace kantibo {

// The process runner on QProcess. The wait polls every 100 ms and lets the
// event loop repaint the windows and run timers in between; input events
// are held back until the program has ended.
class QtProcessRunner : public ProcessRunner {
public:
    ProcessOutcome RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace kantibo
