#include "system/PlainFileOpen.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kantibo {

int OpenPlainFile(const std::string& path, int flags, struct stat& info, bool& notPlain) {
    notPlain = false;
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const auto fail = [fd] {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    };
    if (::fstat(fd, &info) != 0) return fail();
    if (!S_ISREG(info.st_mode)) {
        notPlain = true;
        return fail();
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return fail();
    return fd;
}

}  // namespace kantibo
