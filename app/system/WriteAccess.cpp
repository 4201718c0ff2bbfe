#include "system/WriteAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace kantibo {
namespace {

namespace fs = std::filesystem;

// Asked for the effective user, the one whose writes would be refused.
bool MayMakeFilesIn(const fs::path& folder) {
    const std::string name = folder.empty() ? "." : folder.string();
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::faccessat(AT_FDCWD, name.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

bool MayReplaceFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
        std::error_code unresolved;
        const fs::path target = fs::canonical(path, unresolved);
        return MayMakeFilesIn(fs::path(path).parent_path()) &&
               (unresolved || MayMakeFilesIn(target.parent_path()));
    }
    if (errno != ENOENT) return false;
    for (fs::path folder = fs::path(path).parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (::stat(folder.c_str(), &info) == 0) return MayMakeFilesIn(folder);
        if (errno != ENOENT || folder == folder.parent_path()) return false;
    }
    return MayMakeFilesIn({});
}

std::optional<std::string> NoFolderOnTheWay(const std::string& path) {
    for (fs::path folder = fs::path(path).parent_path(); !folder.empty(); folder = folder.parent_path()) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) return std::nullopt;
            return folder.string();
        }
        if (folder == folder.parent_path()) break;
    }
    return std::nullopt;
}

}  // namespace kantibo
