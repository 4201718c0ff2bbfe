#pragma once

// A save that never leaves a half-written file behind: the bytes go to a
// temporary file beside the target, which is renamed over the target only
// once written whole. A target with other names or of another owner is
// instead overwritten from the finished temporary file (see SaveTarget.h).

#include <cstdint>
#include <span>
#include <string>

#include "SaveTarget.h"

namespace qz {

enum class Durability {
    Cached,   // the system writes the bytes out when it likes
    Flushed,  // on the disk before the file is renamed into place
};

class AtomicFile {
public:
    explicit AtomicFile(Durability durability = Durability::Cached) : durability_(durability) {}
    ~AtomicFile();  // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file for the path's save target; false when
    // the target is refused or the file cannot be made.
    bool create(const std::string& path);
    bool write(std::span<const uint8_t> bytes);
    // Puts the written bytes into the target.
    bool commit();

    // Why the last step failed: the target's refusal, or System with an
    // errno value.
    SaveRefusal refusal() const { return refusal_; }
    int error() const { return error_; }

private:
    bool fail(int error);
    bool overwriteTarget();
    void discard();

    Durability durability_;
    SaveTarget target_;
    std::string temp_;
    int fd_ = -1;
    bool failed_ = false;
    SaveRefusal refusal_ = SaveRefusal::None;
    int error_ = 0;
};

}  // namespace qz
