#pragma once

// Whole-file reads and writes on the operating system. Failures throw
// std::system_error carrying the system's error code (errno values);
// the layers above turn them into their numbered errors.

#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace kantibo {

// Thrown for a path that exists but is no plain file (a folder, a device,
// a pipe).
class NotAPlainFile : public std::exception {
public:
    const char* what() const noexcept override { return "Not a file"; }
};

// A plain file's bytes; one without read permission for anyone is refused
// (EACCES) whoever asks. Anything else (a pipe, a device, a folder) throws
// NotAPlainFile at once: the open never waits for a writer.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Writes to a temporary file beside the file `path` names, flushes it and
// renames it over that file (keeping its permissions), so a failed write
// leaves the old file whole. A symbolic link is written through; a file
// with other names or of another owner is overwritten from the finished
// temporary file, so it keeps them. A target that is no plain file throws
// NotAPlainFile; one the user may not write, or nobody may, throws EACCES.
void ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// A file as the system knows it, whatever name or link reaches it.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// The file a path names, symbolic links followed; nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// Enough of a file to tell that it was changed or replaced since it was last
// looked at, found without opening it.
struct FileStamp {
    FileIdentity file;
    int64_t size = 0;
    // Nanoseconds: a rewrite within the same second, or millisecond, shows.
    int64_t modified = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a path names, symbolic links followed; nothing when
// the path leads nowhere or cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

// The files a folder's entries name, symbolic links followed; empty when
// the folder cannot be read.
std::set<FileIdentity> IdentitiesInFolder(const std::string& folder);

// What a path leads to, looked at without opening it: a pipe would wait
// for a writer.
enum class PathKind {
    Missing,      // nothing there (a link to nothing included)
    PlainFile,
    Folder,
    Other,        // a pipe, a device, a socket, or links that run in a loop
    Unreachable,  // the look was refused, a folder on the way not searchable say
};
enum class Links { Follow, Keep };
// With Links::Keep a symbolic link itself is Other.
PathKind KindOfPath(const std::string& path, Links links = Links::Follow);

// Whether the name itself is a symbolic link, wherever it leads.
bool IsSymbolicLink(const std::string& path);

// Appends to the file in one write, creating it when missing.
void AppendToFileEnd(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace kantibo
