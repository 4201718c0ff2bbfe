#pragma once

#include <memory>
#include <string>

namespace kantibo {

class LockedFile;

// Tells whether another instance runs in the same program folder: the
// running instance holds an exclusive lock on a lock file there for its whole
// life. The operating system drops the lock when a process ends, however it
// ends, so a stale file never counts.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& programFolder);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock (it is the first instance).
    bool TryAcquire();

private:
    std::string path_;
    std::unique_ptr<LockedFile> lock_;
};

}  // namespace kantibo
