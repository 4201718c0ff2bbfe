/*
 * Starts a program with fork and execve in a process group of its own, sends its standard output
 * and error to a file, and keeps track of it until it is reaped. The constructor builds every
 * argument and environment pointer before the fork, so the child does no allocation between fork
 * and exec. A close-on-exec pipe tells the parent whether the exec failed and carries the child's
 * errno. WaitUntil checks for the end without reaping, kills the rest of the group, then reaps and
 * keeps the status; Stop and the destructor build on it.
 */
#include "support/xserver/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace kantibo::test {
namespace {

// The pointers point into the strings' own buffers, so `texts` must stay alive and unchanged while
// they are used; the final null ends the list, as execve needs.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs in the new process between fork and exec: only calls that are safe
// there, since the test program may have other threads.
[[noreturn]] void BecomeChild(const ChildProcess::Start& start, pid_t parent, char** argv, char** envp, int output,
                              int failures) {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone before the line above took effect.
    if (::getppid() != parent) ::_exit(127);
    // Standard input comes from /dev/null so the program cannot wait on the test's input; if the
    // open fails, the inherited one stays.
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing >= 0) ::dup2(nothing, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    // Clearing close-on-exec lets this descriptor survive the exec under the same number.
    if (start.passedDescriptor >= 0) ::fcntl(start.passedDescriptor, F_SETFD, 0);
    ::execve(start.program.c_str(), argv, envp);
    // errno is saved first, since the write below may change it.
    const int why = errno;
    [[maybe_unused]] const ssize_t wrote = ::write(failures, &why, sizeof why);
    ::_exit(127);
}

}  // namespace

// Folders are tried in PATH order and the first executable match wins; empty entries are skipped,
// so with "/usr/bin::/bin" only /usr/bin/<name> and then /bin/<name> are checked.
std::optional<std::string> FindProgram(const std::string& name) {
    const char* path = ::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// A name in `changes` drops every existing entry of that name, and then it is added back unless
// its value is empty; {"DISPLAY", ":3"} turns any DISPLAY=:0 into DISPLAY=:3.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        if (!changes.count(text.substr(0, text.find('=')))) environment.push_back(text);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) environment.push_back(name + "=" + value);
    return environment;
}

// The copies and pointer lists are made here, before the fork, because the child must not
// allocate.
ChildProcess::ChildProcess(const Start& start) : outputFile_(start.outputFile) {
    std::vector<std::string> arguments = start.arguments;
    arguments.insert(arguments.begin(), start.program);
    std::vector<std::string> environment = start.environment;
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);

    // The child's dup2 copies this descriptor onto 1 and 2 without close-on-exec, and the original
    // closes at exec.
    const int output = ::open(start.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output < 0) {
        error_ = "cannot write " + start.outputFile + ": " + std::strerror(errno);
        return;
    }
    // Closed by a successful exec; carries errno when the exec fails.
    int failures[2];
    if (::pipe2(failures, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        ::close(output);
        return;
    }
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) BecomeChild(start, parent, argv.data(), envp.data(), output, failures[1]);
    // errno is saved right away, because the close calls below can overwrite it.
    const int forkError = errno;
    ::close(output);
    ::close(failures[1]);
    if (pid_ < 0) {
        error_ = std::string("fork: ") + std::strerror(forkError);
        ::close(failures[0]);
        return;
    }
    // Also here, so that a stop right away reaches the whole group.
    ::setpgid(pid_, pid_);
    int why = 0;
    ssize_t got;
    // The read returns 0 once a successful exec closes the child's end, or it returns the errno
    // that BecomeChild writes.
    while ((got = ::read(failures[0], &why, sizeof why)) < 0 && errno == EINTR) {
    }
    ::close(failures[0]);
    // The exec failed, so the child is already exiting with 127; it is reaped here so that the
    // status is kept and Running reports false.
    if (got > 0) {
        error_ = "cannot run " + start.program + ": " + std::strerror(why);
        WaitUntil(Clock::time_point::max());
    }
}

ChildProcess::~ChildProcess() { Stop(std::chrono::seconds(5)); }

std::optional<int> ChildProcess::WaitUntil(Clock::time_point until) {
    if (pid_ < 0 || status_) return status_;
    for (;;) {
        siginfo_t info{};
        // WNOWAIT leaves the ended child unreaped, so its pid, and with it the group id, cannot be
        // reused before the kill below.
        const int waited = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
        if (waited < 0 && errno == EINTR) continue;
        if (waited < 0 || info.si_pid == pid_) break;
        if (Clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Ended, not yet reaped: its process group cannot be reused yet, so
    // whatever it left running there goes with it.
    ::kill(-pid_, SIGKILL);
    int status = 0;
    pid_t reaped;
    while ((reaped = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    // Reaped by someone else: nothing says it ended well.
    status_ = reaped == pid_ ? status : 255 << 8;
    return status_;
}

std::string ChildProcess::output() const {
    std::ifstream file(outputFile_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Stop does nothing when the program never started or has already been reaped.
void ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (pid_ < 0 || status_) return;
    ::kill(-pid_, SIGTERM);
    if (WaitUntil(Clock::now() + grace)) return;
    ::kill(-pid_, SIGKILL);
    WaitUntil(Clock::time_point::max());
}

}  // namespace kantibo::test
