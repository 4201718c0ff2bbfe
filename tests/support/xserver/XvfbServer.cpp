/*
 * Starts Xvfb with -displayfd, handing it the write end of a pipe under that descriptor's own
 * number, and reads the display number it writes back as one line, within `until`. The parent
 * closes its own copy of the write end right after the start, so the read sees end of file if Xvfb
 * exits. Only a line of digits is accepted; on any failure the server is stopped and its log is
 * added to the error.
 */
#include "support/xserver/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kantibo::test {

XvfbServer::XvfbServer(const std::string& folder, int width, int height, Clock::time_point until) {
    const Clock::time_point began = Clock::now();
    const auto program = FindProgram("Xvfb");
    if (!program) {
        error_ = "Xvfb is missing (package xvfb)";
        return;
    }
    int named[2];
    if (::pipe2(named, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    // For example, 1600 by 1200 gives "1600x1200x24", which is screen 0 at depth 24.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = std::make_unique<ChildProcess>(ChildProcess::Start{
        *program,
        {"-displayfd", std::to_string(named[1]), "-screen", "0", screen, "-nolisten", "tcp"},
        EnvironmentWith({}),
        folder + "/xvfb.log",
        named[1]});
    ::close(named[1]);
    if (!server_->error().empty()) {
        ::close(named[0]);
        error_ = server_->error();
        return;
    }
    // The number comes as one line; the pipe closes with no line when the
    // server ends first.
    std::string line;
    for (;;) {
        // The time left is worked out again on each round, so interrupted or empty polls never
        // stretch the wait past `until`.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            error_ = "Xvfb named no display in " + SecondsSince(began);
            break;
        }
        pollfd ready{named[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) continue;
        char c;
        // Reading one byte at a time consumes nothing past the newline.
        const ssize_t got = ::read(named[0], &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            error_ = "Xvfb ended before it took connections";
            break;
        }
        if (c == '\n') break;
        line += c;
    }
    ::close(named[0]);
    // A line such as "5" becomes ":5"; an empty line or "5a" is rejected.
    if (error_.empty() && (line.empty() || line.find_first_not_of("0123456789") != std::string::npos))
        error_ = "Xvfb named no display but \"" + line + "\"";
    if (!error_.empty()) {
        server_->Stop(std::chrono::seconds(5));
        error_ += "; its output:\n" + server_->output();
        return;
    }
    display_ = ":" + line;
}

}  // namespace kantibo::test
