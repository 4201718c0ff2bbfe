#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qz {
namespace {

bool WriteAllAt(int fd, const uint8_t* data, size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

// Copies the whole of `from` over the start of `to`.
bool CopyBytes(int from, int to, off_t size) {
    uint8_t buffer[1 << 16];
    for (off_t offset = 0; offset < size;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        if (!WriteAllAt(to, buffer, static_cast<size_t>(n), offset)) return false;
        offset += n;
    }
    return true;
}

// Gives back whatever room a failed reservation took before the disk filled.
void ShrinkBack(int fd, off_t size) {
    while (::ftruncate(fd, size) != 0 && errno == EINTR) {
    }
}

}  // namespace

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool AtomicFile::fail(int error) {
    failed_ = true;
    if (refusal_ == SaveRefusal::None) refusal_ = SaveRefusal::System;
    error_ = error;
    return false;
}

bool AtomicFile::create(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    target_ = ResolveSaveTarget(path);
    if (target_.way == SaveWay::Refused) {
        refusal_ = target_.refusal;
        return fail(target_.error);
    }
    // A short hidden name beside the real file: a long file name would
    // not leave room for a suffix, and a rename works only within one disk.
    const std::string folder = FolderPartOf(target_.path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, ".qzsave-%ld-%u.tmp", static_cast<long>(::getpid()), counter++);
        std::string temp = folder + name;
        // Mode 0666 less the umask, as for any new file of the user's.
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temp_ = std::move(temp);
            if (target_.way == SaveWay::Replace) {
                // The file's group stays where the saver belongs to it (a
                // failure leaves the saver's own); its mode stays always.
                if (::fchown(fd_, static_cast<uid_t>(-1), target_.group) != 0) errno = 0;
                ::fchmod(fd_, target_.mode);
            } else if (target_.way == SaveWay::InPlace) {
                ::fchmod(fd_, 0600);  // never renamed: nobody else needs to read it
            }
            return true;
        }
        if (errno != EEXIST) return fail(errno);
    }
    return fail(EEXIST);
}

bool AtomicFile::write(std::span<const uint8_t> bytes) {
    if (fd_ < 0 || failed_) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n == 0 ? EIO : errno);
        done += static_cast<size_t>(n);
    }
    return true;
}

// The target keeps its inode: room for the new length is taken first, so a
// full disk leaves the file as it was; then its bytes are written over.
bool AtomicFile::overwriteTarget() {
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    if (size < 0) return fail(errno);
    const int out = ::open(target_.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (out < 0) return fail(errno);
    struct stat info {};
    bool ok = ::fstat(out, &info) == 0;
    if (ok && (!S_ISREG(info.st_mode) || info.st_dev != target_.device || info.st_ino != target_.inode)) {
        // Another file took the name since it was looked at.
        errno = EBUSY;
        ok = false;
    }
    if (ok && size > info.st_size) {
        const int error = ::posix_fallocate(out, info.st_size, size - info.st_size);
        if (error != 0) {
            ShrinkBack(out, info.st_size);
            errno = error;
            ok = false;
        }
    }
    ok = ok && CopyBytes(fd_, out, size) && ::ftruncate(out, size) == 0;
    if (ok && durability_ == Durability::Flushed) ok = ::fsync(out) == 0;
    const int error = errno;
    if (::close(out) != 0 && ok) return fail(errno);
    return ok || fail(error);
}

bool AtomicFile::commit() {
    if (fd_ < 0 || failed_) return false;
    if (durability_ == Durability::Flushed && ::fsync(fd_) != 0) return fail(errno);
    if (target_.way == SaveWay::InPlace) {
        if (!overwriteTarget()) return false;
        discard();
        return true;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    if (::rename(temp_.c_str(), target_.path.c_str()) != 0) return fail(errno);
    temp_.clear();
    return true;
}

}  // namespace qz
