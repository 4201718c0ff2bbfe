#include "SaveTarget.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qz {
namespace {

// The system's own limit on links followed in one path.
constexpr int kMostLinksFollowed = 40;

SaveTarget Refused(SaveTarget target, SaveRefusal refusal, int error) {
    target.way = SaveWay::Refused;
    target.refusal = refusal;
    target.error = error;
    return target;
}

// The text of a symbolic link; false when it cannot be read whole.
bool ReadLinkText(const std::string& path, std::string& text) {
    for (size_t size = 256; size <= 65536; size *= 2) {
        text.resize(size);
        const ssize_t got = ::readlink(path.c_str(), text.data(), size);
        if (got < 0) return false;
        if (static_cast<size_t>(got) < size) {
            text.resize(static_cast<size_t>(got));
            return true;
        }
    }
    errno = ENAMETOOLONG;
    return false;
}

}  // namespace

std::string FolderPartOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

SaveTarget ResolveSaveTarget(const std::string& path) {
    SaveTarget target;
    target.path = path;
    for (int followed = 0;; ++followed) {
        struct stat info {};
        if (::lstat(target.path.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                target.way = SaveWay::Create;
                return target;
            }
            return Refused(target, SaveRefusal::System, errno);
        }
        if (S_ISLNK(info.st_mode)) {
            if (followed == kMostLinksFollowed) return Refused(target, SaveRefusal::System, ELOOP);
            std::string link;
            if (!ReadLinkText(target.path, link)) return Refused(target, SaveRefusal::System, errno);
            if (link.empty()) return Refused(target, SaveRefusal::System, ENOENT);
            target.path = link.front() == '/' ? link : FolderPartOf(target.path) + link;
            continue;
        }
        if (!S_ISREG(info.st_mode)) return Refused(target, SaveRefusal::NotAPlainFile, EINVAL);
        // Bits that let nobody write hold for every saver: the rename would
        // otherwise replace a file a write in place is refused for.
        if ((info.st_mode & 0222) == 0) return Refused(target, SaveRefusal::NotWritable, EACCES);
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
            return Refused(target, SaveRefusal::NotWritable, errno);
        target.device = info.st_dev;
        target.inode = info.st_ino;
        target.mode = info.st_mode & 07777;
        target.group = info.st_gid;
        // A rename would split a hard link from its other names, and hand
        // another user's file to the saver.
        const bool keepFile = info.st_nlink > 1 || info.st_uid != ::geteuid();
        target.way = keepFile ? SaveWay::InPlace : SaveWay::Replace;
        return target;
    }
}

}  // namespace qz
