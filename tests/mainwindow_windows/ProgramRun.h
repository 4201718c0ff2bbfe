#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace kantibo::test {

// The variable that names the report file of a driven run (see
// ProgramDriver.h) to the child test that runs the program.
constexpr const char* kDriveReportVariable = "KANTIBO_TEST_DRIVE_REPORT";

// The user the program runs as when the test runs as root, for whom
// permissions hold.
constexpr uid_t kNobody = 65534;

// A folder for one run, every part of it the running user's: a home, a
// configuration folder (`config`, with Kantibo/ in it) and a runtime folder.
class RunFolder {
public:
    RunFolder();

    std::string file(const std::string& name) const { return folder_.file(name); }
    void GiveTo(uid_t user) const;

    std::string config;

private:
    TempFolder folder_;
};

struct ProgramRun {
    // Nothing when the run had to be ended.
    std::optional<int> status;
    std::vector<std::string> report;
    std::string log;
};

// This test program started again, with only the test `childTest`, which
// runs the program; in the folder's home and configuration, offscreen, with
// `environment` besides; as user kNobody when `asNobody`.
ProgramRun RunProgram(const RunFolder& folder, const std::string& childTest,
                      const std::vector<std::pair<std::string, std::string>>& environment, bool asNobody);

// Who runs the program: under root another user, for whom permissions hold,
// when that user can start it; otherwise the user running the test.
struct ProgramUser {
    ProgramUser();
    // Whether permissions that forbid writing hold for the program.
    bool PermissionsHold() const { return !root || asNobody; }
    bool root;
    bool asNobody;
};

// The texts of the message boxes of a run, in order.
std::vector<std::string> Boxes(const ProgramRun& run);

// The test program, started again for each run of the program.
std::string ThisProgram();

// In that child test: runs the program through its entry function and ends
// the process with its status.
[[noreturn]] void RunTheProgramHere();

// Every name, kind and byte at a place and under it.
std::string Snapshot(const std::string& place);

}  // namespace kantibo::test
