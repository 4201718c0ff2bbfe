#pragma once

// What the system says of a file without opening it, enough to tell that it
// was changed or replaced since it was last looked at.

#include <cstdint>
#include <optional>
#include <string>

namespace kantibo {

struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    // Nanoseconds: a rewrite within the same second, or millisecond, shows.
    int64_t modified = 0;
    bool operator==(const FileStamp&) const = default;
};

// The file a path names, symbolic links followed; nothing when the path
// leads nowhere or cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace kantibo
