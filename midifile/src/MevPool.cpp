#include "MevPool.h"

#include <new>

// Under AddressSanitizer every event is its own heap block, so a use of a
// destroyed event is caught instead of landing in a recycled slot.
#if defined(__SANITIZE_ADDRESS__)
#define QZ_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_POOL_USES_HEAP 1
#endif
#endif

namespace qz {

MevPool::~MevPool() = default;

Mev* MevPool::allocate() {
#ifdef QZ_POOL_USES_HEAP
    return new Mev;
#else
    if (!free_.empty()) {
        Mev* slot = free_.back();
        free_.pop_back();
        return new (slot) Mev;
    }
    if (usedInLastBlock_ == kBlockSize) {
        blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(kBlockSize * sizeof(Mev)));
        usedInLastBlock_ = 0;
    }
    void* slot = blocks_.back().get() + usedInLastBlock_++ * sizeof(Mev);
    return new (slot) Mev;
#endif
}

void MevPool::destroy(Mev* event) {
    if (!event) return;
#ifdef QZ_POOL_USES_HEAP
    delete event;
#else
    event->~Mev();
    free_.push_back(event);
#endif
}

Mev* MevPool::make(uint32_t type, int32_t time, std::span<const uint8_t> bytes) {
    Mev* event = allocate();
    try {
        event->setBytes(bytes);
    } catch (...) {
        destroy(event);
        throw;
    }
    event->type = type;
    event->time = time;
    event->channel = ChannelFromBytes(type, bytes);
    return event;
}

Mev* MevPool::clone(const Mev& other) {
    Mev* event = allocate();
    try {
        event->AssignFrom(other);
    } catch (...) {
        destroy(event);
        throw;
    }
    return event;
}

}  // namespace qz
