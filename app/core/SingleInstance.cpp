#include "core/SingleInstance.h"

#include "foundation/ProgramFolder.h"
#include "system/LockedFile.h"

namespace kantibo {

SingleInstanceLock::SingleInstanceLock(const std::string& programFolder)
    : path_(JoinPath(programFolder, ".kantibo.lock")) {}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::TryAcquire() {
    if (lock_) return true;
    LockedFile::Attempt attempt = LockedFile::Attempt::CannotOpen;
    lock_ = LockedFile::TryLock(path_, attempt);
    // A lock file that cannot be made says nothing: better to run than to refuse.
    return attempt != LockedFile::Attempt::HeldElsewhere;
}

}  // namespace kantibo
