/*
 * Runs the current test again in a child process of this same test program, filtered to that one
 * test, on a fresh Xvfb display with openbox when asked. Every wait is bounded by `end`, 270
 * seconds from the call, and each start waits at most kXServerWaitLimit within that. The locals
 * are destroyed in reverse order: the child run first, then openbox, then Xvfb, and the temporary
 * folder last. The run passes only if it exits with code 0 and GoogleTest reports one test passed.
 */
#include "support/xserver/XServerRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "support/TempFolder.h"
#include "support/xserver/ChildProcess.h"
#include "support/xserver/OpenboxRun.h"
#include "support/xserver/XvfbServer.h"

namespace kantibo::test {
namespace {

// Everything, run included, ends before CTest's limit for one test (300 s)
// so that the run's own output tells what held it up.
constexpr std::chrono::seconds kWholeRunLimit{270};

// For example, status 256 gives "exit code 1", and status 9 gives "signal 9".
std::string Describe(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// The caller's entries come first, so DISPLAY, QT_QPA_PLATFORM and ASAN_OPTIONS override any of
// the same name in run.environment.
std::vector<std::string> RunEnvironment(const XServerRun& run, const std::string& display) {
    std::map<std::string, std::string> changes = run.environment;
    changes["DISPLAY"] = display;
    changes["QT_QPA_PLATFORM"] = "xcb";
    // Qt's X libraries keep allocations to the end of the process.
    changes["ASAN_OPTIONS"] = "detect_leaks=0";
    std::vector<std::string> environment = EnvironmentWith(changes);
    // GoogleTest's own settings (shards, repeats, an XML report) are the
    // outer run's: the inner one runs its one test once and reports nothing.
    std::erase_if(environment, [](const std::string& entry) { return entry.rfind("GTEST_", 0) == 0; });
    return environment;
}

}  // namespace

void RunThisTestOnItsOwnXServer(const XServerRun& run) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(test, nullptr) << "called outside a test";
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    const Clock::time_point end = Clock::now() + kWholeRunLimit;
    // The lambda is evaluated again for each start, so every start gets its own limit, and none of
    // them goes past `end`.
    const auto startLimit = [&] { return std::min(Clock::now() + kXServerWaitLimit, end); };

    TempFolder folder;
    XvfbServer server(folder.path(), run.width, run.height, startLimit());
    ASSERT_TRUE(server.error().empty()) << "the X server did not start: " << server.error();
    std::optional<OpenboxRun> manager;
    if (run.windowManager) {
        manager.emplace(folder.path(), server.display(), startLimit());
        ASSERT_TRUE(manager->error().empty())
            << "the window manager did not start on " << server.display() << ": " << manager->error();
    }

    // /proc/self/exe names this test program, so the child runs the same binary under a filter for
    // this one test.
    ChildProcess child(ChildProcess::Start{std::filesystem::read_symlink("/proc/self/exe").string(),
                                           {"--gtest_filter=" + name, "--gtest_color=no"},
                                           RunEnvironment(run, server.display()),
                                           folder.file("run.log")});
    ASSERT_TRUE(child.error().empty()) << child.error();
    const std::optional<int> status = child.WaitUntil(end);
    // A run still going at `end` is stopped before its output is read.
    if (!status) child.Stop(std::chrono::seconds(5));
    const std::string output = child.output();
    // The assertion returns before *status is read when there is no status.
    ASSERT_TRUE(status) << "the run on " << server.display() << " did not end within " << kWholeRunLimit.count()
                        << " s; its output so far:\n"
                        << output;
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << Describe(*status) << "\n" << output;
    // The exit code alone is not enough: a run that exits 0 after running no test still fails
    // here.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace kantibo::test
