#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kantibo::test {

using Clock = std::chrono::steady_clock;

inline std::string SecondsSince(Clock::time_point began) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - began).count()) + " s";
}

// The full path of a program found on PATH, or nothing.
std::optional<std::string> FindProgram(const std::string& name);

// This process's environment with `changes` made: a name given an empty
// value is removed.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes);

// A program started in a process group of its own, its output (standard
// output and error) written to a file. It never outlives the test program:
// it is stopped when the object goes, and killed by the system should the
// test program itself be killed.
class ChildProcess {
public:
    struct Start {
        std::string program;  // a full path
        std::vector<std::string> arguments;
        std::vector<std::string> environment;  // "NAME=value", all of it
        std::string outputFile;
        int passedDescriptor = -1;  // handed to the program under its own number
    };

    explicit ChildProcess(const Start& start);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Empty once the program runs (or ran); else why it could not start.
    const std::string& error() const { return error_; }

    // The program's wait status once it has ended; nothing while it runs
    // at `until`.
    std::optional<int> WaitUntil(Clock::time_point until);
    bool Running() { return !WaitUntil(Clock::now()).has_value(); }

    // What the program has written so far.
    std::string output() const;

    // Asks the program to end (SIGTERM), as an X server cleans up its lock
    // and socket then, and kills it (SIGKILL) when it is still there after
    // `grace`. Either way it is reaped.
    void Stop(std::chrono::milliseconds grace);

private:
    std::string outputFile_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string error_;
};

}  // namespace kantibo::test
