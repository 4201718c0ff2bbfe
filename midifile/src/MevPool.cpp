#include "MevPool.h"

#include <algorithm>
#include <cstdlib>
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
namespace {

constexpr size_t kFirstBlockEvents = 256;
constexpr size_t kLargestBlockEvents = size_t{1} << 16;

}  // namespace

MevPool::~MevPool() {
    for (const Block& block : blocks_) std::free(block.memory);
}

void MevPool::addBlock() {
    const size_t capacity =
        blocks_.empty() ? kFirstBlockEvents : std::min(blocks_.back().capacity * 2, kLargestBlockEvents);
    void* memory = std::malloc(capacity * sizeof(Mev));
    if (!memory) throw std::bad_alloc();
    blocks_.push_back({memory, capacity});
    usedInLastBlock_ = 0;
}

Mev* MevPool::allocate() {
#ifdef QZ_POOL_USES_HEAP
    return new Mev;
#else
    if (!free_.empty()) {
        Mev* slot = free_.back();
        free_.pop_back();
        return new (slot) Mev;
    }
    if (blocks_.empty() || usedInLastBlock_ == blocks_.back().capacity) addBlock();
    void* slot = static_cast<unsigned char*>(blocks_.back().memory) + usedInLastBlock_++ * sizeof(Mev);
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

void MevPool::discard(std::span<Mev* const> events) {
    for (Mev* event : events) {
#ifdef QZ_POOL_USES_HEAP
        delete event;
#else
        event->~Mev();
#endif
    }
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
