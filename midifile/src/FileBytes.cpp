#include "FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qz {

bool ReadFileBytes(const char* path, FileBuffer& file) {
    // Opened without waiting, so a pipe (or a link to one) is refused at
    // once instead of holding the open until a writer comes.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        const int flags = ::fcntl(fd, F_GETFL);
        ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    }
    if (ok) {
        // Not zero-filled first: every byte is read over.
        const auto size = static_cast<size_t>(info.st_size);
        file.data = std::make_unique_for_overwrite<uint8_t[]>(size);
        file.size = 0;
        while (file.size < size) {
            const ssize_t n = ::read(fd, file.data.get() + file.size, size - file.size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;  // the file shrank under us: keep what is there
            file.size += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace qz
