#include "system/FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kantibo {
namespace {

[[noreturn]] void ThrowErrno(const std::string& path) {
    throw std::system_error(errno, std::generic_category(), path);
}

// Closes the descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { int fd = fd_; fd_ = -1; return fd; }

private:
    int fd_;
};

void WriteAll(int fd, const uint8_t* data, size_t size, const std::string& path) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(path);
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

std::string ParentFolder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) ThrowErrno(path);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) ThrowErrno(path);
    if (!S_ISREG(info.st_mode)) throw NotAPlainFile();
    // A file nobody may read is refused as the system refuses it to a user,
    // also for one it lets read everything: the writers likewise refuse a
    // file nobody may write.
    if ((info.st_mode & 0444) == 0) {
        errno = EACCES;
        ThrowErrno(path);
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(path);
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

void ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    std::string temp = ParentFolder(path) + "/.kantibo-write-XXXXXX";
    Descriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) ThrowErrno(path);
    try {
        // Keep the permissions of the file being replaced.
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) ::fchmod(fd.get(), info.st_mode & 07777);
        else ::fchmod(fd.get(), 0644);
        WriteAll(fd.get(), bytes.data(), bytes.size(), path);
        if (::fsync(fd.get()) != 0) ThrowErrno(path);
        if (::close(fd.release()) != 0) ThrowErrno(path);
        if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno(path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

void AppendToFileEnd(const std::string& path, std::span<const uint8_t> bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (fd.get() < 0) ThrowErrno(path);
    WriteAll(fd.get(), bytes.data(), bytes.size(), path);
    if (::close(fd.release()) != 0) ThrowErrno(path);
}

bool IsWriteProtected(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

}  // namespace kantibo
