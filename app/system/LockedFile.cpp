#include "system/LockedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/PlainFileOpen.h"

namespace kantibo {
namespace {

// A plain file's descriptor, or -1: a pipe would hold the open, or the read
// after it, until some other process writes.
int OpenPlainFileOrNone(const std::string& path, int flags) {
    struct stat info {};
    bool notPlain = false;
    return OpenPlainFile(path, flags, info, notPlain);
}

}  // namespace

LockedFile::~LockedFile() { ::close(fd_); }

std::unique_ptr<LockedFile> LockedFile::OpenForAppend(const std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = OpenPlainFileOrNone(path, O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW);
        if (fd < 0) return nullptr;
        if (::flock(fd, LOCK_EX) != 0) {
            ::close(fd);
            return nullptr;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
            opened.st_dev == named.st_dev)
            return std::unique_ptr<LockedFile>(new LockedFile(fd));
        ::close(fd);
    }
    return nullptr;
}

std::unique_ptr<LockedFile> LockedFile::OpenForReading(const std::string& path) {
    int fd = OpenPlainFileOrNone(path, O_RDONLY | O_NOFOLLOW);
    if (fd < 0) return nullptr;
    ::flock(fd, LOCK_EX);
    return std::unique_ptr<LockedFile>(new LockedFile(fd));
}

std::unique_ptr<LockedFile> LockedFile::TryLock(const std::string& path, Attempt& attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        attempt = Attempt::CannotOpen;
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        attempt = Attempt::HeldElsewhere;
        return nullptr;
    }
    attempt = Attempt::Acquired;
    return std::unique_ptr<LockedFile>(new LockedFile(fd));
}

std::string LockedFile::ReadAll() {
    std::string text;
    char buffer[4096];
    ::lseek(fd_, 0, SEEK_SET);
    for (;;) {
        ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

bool LockedFile::HasOtherNames() const {
    struct stat info {};
    return ::fstat(fd_, &info) != 0 || info.st_nlink > 1;
}

bool LockedFile::Truncate() { return ::ftruncate(fd_, 0) == 0; }

bool LockedFile::Append(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = ::write(fd_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

}  // namespace kantibo
