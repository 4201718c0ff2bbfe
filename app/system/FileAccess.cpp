#include "system/FileAccess.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "AtomicFile.h"
#include "system/PlainFileOpen.h"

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

// A plain file opened without waiting (see OpenPlainFile); anything else
// throws NotAPlainFile, a failed open its errno.
int OpenPlainFileOrThrow(const std::string& path, int flags, struct stat& info) {
    bool notPlain = false;
    const int fd = OpenPlainFile(path, flags, info, notPlain);
    if (notPlain) throw NotAPlainFile();
    if (fd < 0) ThrowErrno(path);
    return fd;
}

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

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    struct stat info {};
    Descriptor fd(OpenPlainFileOrThrow(path, O_RDONLY, info));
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
    qz::AtomicFile file(qz::Durability::Flushed);
    if (file.create(path) && file.write(bytes) && file.commit()) return;
    if (file.refusal() == qz::SaveRefusal::NotAPlainFile) throw NotAPlainFile();
    throw std::system_error(file.error(), std::generic_category(), path);
}

void AppendToFileEnd(const std::string& path, std::span<const uint8_t> bytes) {
    struct stat info {};
    Descriptor fd(OpenPlainFileOrThrow(path, O_WRONLY | O_APPEND | O_CREAT, info));
    WriteAll(fd.get(), bytes.data(), bytes.size(), path);
    if (::close(fd.release()) != 0) ThrowErrno(path);
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)},
                     static_cast<int64_t>(info.st_size),
                     static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

PathKind KindOfPath(const std::string& path, Links links) {
    struct stat info {};
    const int looked = links == Links::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (looked != 0) {
        if (errno == ENOENT) return PathKind::Missing;
        return errno == ELOOP ? PathKind::Other : PathKind::Unreachable;
    }
    if (S_ISREG(info.st_mode)) return PathKind::PlainFile;
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::Other;
}

bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::set<FileIdentity> IdentitiesInFolder(const std::string& folder) {
    std::set<FileIdentity> files;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return files;
    const int folderFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        if (::fstatat(folderFd, entry->d_name, &info, 0) == 0)
            files.insert({static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)});
    }
    ::closedir(listing);
    return files;
}

}  // namespace kantibo
