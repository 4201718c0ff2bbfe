#pragma once

// Storage of one owner's events (a file object, the clipboard). Events are
// made and destroyed here; loading a large file makes millions of them, so
// they come from blocks rather than one heap allocation each.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Mev.h"

namespace qz {

class MevPool {
public:
    MevPool() = default;
    ~MevPool();
    MevPool(const MevPool&) = delete;
    MevPool& operator=(const MevPool&) = delete;

    // A new event with the given type, time and bytes; its channel follows
    // from its type and bytes (ChannelFromBytes).
    Mev* make(uint32_t type, int32_t time, std::span<const uint8_t> bytes);
    // A new event assigned from another (Mev::AssignFrom).
    Mev* clone(const Mev& other);
    void destroy(Mev* event);

private:
    Mev* allocate();

    static constexpr size_t kBlockSize = 4096;
    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    size_t usedInLastBlock_ = kBlockSize;
    std::vector<Mev*> free_;
};

}  // namespace qz
