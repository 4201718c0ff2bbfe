#pragma once

// Storage of one owner's events (a file object, the clipboard). Events are
// made and destroyed here; loading a large file makes millions of them, so
// they come from blocks that grow with the file rather than one heap
// allocation each. The owner destroys its live events before the pool goes.

#include <cstdint>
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
    // A new channel message of one to three bytes, the channel from its
    // status: the reader's hot path.
    Mev* makeChannelMessage(uint32_t type, int32_t time, const uint8_t* bytes, int32_t length);
    // A new event assigned from another (Mev::AssignFrom).
    Mev* clone(const Mev& other);
    // Destroys the event; its slot is used again.
    void destroy(Mev* event);
    // Destroys events whose slots will not be used again (the owner is
    // going): cheaper than destroy one by one.
    void discard(std::span<Mev* const> events);

    // Room for `events` more events in one contiguous area, mapped but not
    // yet backed by memory, so that a helper can populate it ahead of use
    // (PageWarmer). Returns its start, or null where the pool gives each
    // event its own block (under AddressSanitizer) or the area cannot be had.
    Mev* reserveArea(size_t events);
    // Gives back the populated but unused end of the reserved area.
    void trimArea();

private:
    struct Block {
        void* memory;
        size_t capacity;  // events
        bool mapped;      // an area of reserveArea, unmapped rather than freed
    };
    Mev* allocate();
    void addBlock();

    std::vector<Block> blocks_;
    size_t usedInLastBlock_ = 0;
    std::vector<Mev*> free_;
};

}  // namespace qz
