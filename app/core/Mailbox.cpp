#include "core/Mailbox.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ProgramFolder.h"

namespace kantibo {
namespace {

std::string ReadFd(int fd) {
    std::string text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

bool WriteFd(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Opens the mailbox and locks it, making sure the locked file is still the
// one the name points at: the reader may have taken it away meanwhile.
int OpenLockedMailbox(const std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX) != 0) {
            ::close(fd);
            return -1;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
            opened.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
    return -1;
}

}  // namespace

std::string PathFromCommandLine(const std::string& commandLine) {
    if (!commandLine.empty() && commandLine.front() == '"') {
        if (commandLine.size() < 2) return {};
        return commandLine.substr(1, commandLine.size() - 2);
    }
    return commandLine;
}

bool HandOffToMailbox(const std::string& programFolder, const std::string& commandLine) {
    std::string mailbox = JoinPath(programFolder, kMailboxFileName);
    std::string line = PathFromCommandLine(commandLine) + "\r\n";
    int fd = OpenLockedMailbox(mailbox);
    if (fd < 0) return false;
    std::string current = ReadFd(fd);
    bool holdsLines = current.find("\r\n") != std::string::npos && current.rfind("\r\n", 0) != 0;
    if (!current.empty() && !holdsLines && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    bool written = WriteFd(fd, line);
    ::close(fd);
    return written;
}

std::vector<std::string> TakeMailbox(const std::string& programFolder) {
    std::string mailbox = JoinPath(programFolder, kMailboxFileName);
    std::string taken = mailbox + ".reading";
    if (std::rename(mailbox.c_str(), taken.c_str()) != 0) return {};
    // A hand-off that opened the mailbox before the rename finishes its
    // write before this lock is granted.
    int fd = ::open(taken.c_str(), O_RDONLY | O_CLOEXEC);
    std::string text;
    if (fd >= 0) {
        ::flock(fd, LOCK_EX);
        text = ReadFd(fd);
        ::close(fd);
    }
    ::unlink(taken.c_str());
    std::vector<std::string> paths;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // only complete lines count
        std::string path = text.substr(start, end - start);
        if (!path.empty() && path.back() == '\r') path.pop_back();
        if (path.empty()) break;
        paths.push_back(path);
        start = end + 1;
    }
    return paths;
}

}  // namespace kantibo
