#include "MevPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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
    for (const Block& block : blocks_) {
        if (block.mapped) {
            ::munmap(block.memory, block.capacity * sizeof(Mev));
        } else {
            std::free(block.memory);
        }
    }
}

Mev* MevPool::reserveArea(size_t events) {
#ifdef QZ_POOL_USES_HEAP
    (void)events;
    return nullptr;
#else
    if (events == 0) return nullptr;
    void* memory = ::mmap(nullptr, events * sizeof(Mev), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    blocks_.push_back({memory, events, true});
    usedInLastBlock_ = 0;
    return static_cast<Mev*>(memory);
#endif
}

void MevPool::trimArea() {
    if (blocks_.empty() || !blocks_.back().mapped) return;
    const Block& block = blocks_.back();
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const auto base = reinterpret_cast<uintptr_t>(block.memory);
    const uintptr_t used = (base + usedInLastBlock_ * sizeof(Mev) + page - 1) / page * page;
    const uintptr_t end = base + block.capacity * sizeof(Mev);
    if (used < end) ::madvise(reinterpret_cast<void*>(used), (end - used) / page * page, MADV_DONTNEED);
}

void MevPool::addBlock() {
    const size_t capacity =
        blocks_.empty() ? kFirstBlockEvents : std::min(blocks_.back().capacity * 2, kLargestBlockEvents);
    void* memory = std::malloc(capacity * sizeof(Mev));
    if (!memory) throw std::bad_alloc();
    blocks_.push_back({memory, capacity, false});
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

Mev* MevPool::makeChannelMessage(uint32_t type, int32_t time, const uint8_t* bytes, int32_t length) {
    Mev* event = allocate();
    event->setShortBytes(bytes, length);
    event->type = type;
    event->time = time;
    event->channel = bytes[0] & 0x0F;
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
