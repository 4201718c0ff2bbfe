#pragma once

#include <string>
#include <vector>

namespace kantibo {

// How a run of an outside program ended.
enum class ProcessStart {
    Ran,          // started and ended (whatever its exit status)
    NotFound,     // no program file of that name
    FailedToRun,  // there, but it could not be started
};

struct ProcessOutcome {
    ProcessStart start = ProcessStart::Ran;
    std::string error;  // the system's reason when it did not run
};

// Starts an outside program with an argument list (never through a shell,
// so blanks and quotes in an argument reach the program as they are) and
// waits until it ends. While it waits the windows keep repainting but take
// no input, so nothing can change the loaded file meanwhile. Windows supply
// it; tests run real processes or use a fake.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    virtual ProcessOutcome RunAndWait(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

}  // namespace kantibo
