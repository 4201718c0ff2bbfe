#pragma once

// A file held open under an exclusive advisory lock until the object goes.
// The operating system drops the lock when the process ends, however it
// ends, so a lock never outlives its holder.

#include <memory>
#include <string>

namespace kantibo {

class LockedFile {
public:
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Opens the file for appending (creating it), waits for the lock and
    // makes sure the locked file is still the one the path names: another
    // process may have renamed it away meanwhile. A symbolic link at the
    // path is never followed. Null when it cannot be opened or locked, or
    // names no plain file (a link included).
    static std::unique_ptr<LockedFile> OpenForAppend(const std::string& path);
    // Opens an existing file for reading and waits for the lock; a writer
    // that holds it finishes first. Null when it cannot be opened or names
    // no plain file (a symbolic link included).
    static std::unique_ptr<LockedFile> OpenForReading(const std::string& path);

    enum class Attempt { Acquired, HeldElsewhere, CannotOpen };
    // Opens the file (creating it) and takes the lock only when it is free.
    static std::unique_ptr<LockedFile> TryLock(const std::string& path, Attempt& attempt);

    // The whole file from its start.
    std::string ReadAll();
    // Empties the file; false when the system refused.
    bool Truncate();
    // Writes the text at the end in one call; false when it failed.
    bool Append(const std::string& text);
    // Whether the file has names besides the one it was opened by (a hard
    // link): then it is some other file's second name.
    bool HasOtherNames() const;

private:
    explicit LockedFile(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace kantibo
