/*
 * Populates the memory pages of watched arrays a little ahead of a shared progress count, on a
 * helper thread. watch records each array with its start rounded up to a page boundary, and every
 * watch call belongs before start, because run then reads the area list. start launches the thread
 * only when MADV_POPULATE_WRITE works, at least one array is watched and no thread is running.
 * progress sets the target that run chases, and stop joins the thread.
 */
#include "PageWarmer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace qz {
namespace {

// How far ahead of the loader pages are populated, in elements, and in how
// large steps: enough to stay ahead, little enough not to waste memory past
// the end of the file.
constexpr size_t kLeadElements = size_t{1} << 20;
// Each madvise call covers at most 2 MiB, so the thread checks the stop flag and the progress
// count again between calls.
constexpr size_t kStepBytes = size_t{2} << 20;

// Read once and kept for the life of the process.
size_t PageSize() {
    static const size_t size = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

}  // namespace

bool PageWarmer::Available() {
#ifdef MADV_POPULATE_WRITE
    // A system can define the flag at build time yet refuse it at run time, so one anonymous page
    // is probed once and the result is kept.
    static const bool available = [] {
        const size_t page = PageSize();
        void* probe = ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (probe == MAP_FAILED) return false;
        const bool works = ::madvise(probe, page, MADV_POPULATE_WRITE) == 0;
        ::munmap(probe, page);
        return works;
    }();
    return available;
#else
    return false;
#endif
}

void PageWarmer::watch(void* base, size_t elementSize, size_t capacity) {
    // Only whole pages inside the array are populated.
    const size_t page = PageSize();
    const auto start = reinterpret_cast<uintptr_t>(base);
    // The first address is rounded up, so a partial first page is never populated: with 4096-byte
    // pages, a base of 0x1010 starts warming at 0x2000.
    areas_.push_back({start, elementSize, capacity, (start + page - 1) / page * page});
}

void PageWarmer::start() {
    if (!Available() || areas_.empty() || thread_.joinable()) return;
    stopping_.store(false);
    thread_ = std::thread([this] { run(); });
}

void PageWarmer::stop() {
    stopping_.store(true);
    if (thread_.joinable()) thread_.join();
}

void PageWarmer::run() {
#ifdef MADV_POPULATE_WRITE
    const size_t page = PageSize();
    while (!stopping_.load(std::memory_order_relaxed)) {
        const size_t target = progress_.load(std::memory_order_relaxed) + kLeadElements;
        bool worked = false;
        for (Area& area : areas_) {
            // For example, 8-byte elements with progress 0 aim at 1<<20 elements, which is 8 MiB
            // past base, capped at the capacity and rounded down to a page.
            const uintptr_t wanted = (area.base + std::min(target, area.capacity) * area.elementSize) / page * page;
            if (area.warmedTo >= wanted) continue;
            const size_t length = std::min<size_t>(kStepBytes, wanted - area.warmedTo);
            ::madvise(reinterpret_cast<void*>(area.warmedTo), length, MADV_POPULATE_WRITE);
            area.warmedTo += length;
            worked = true;
        }
        // It sleeps only when every area was already far enough ahead, so a warmer that is behind
        // keeps issuing steps without pause.
        if (!worked) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
#endif
}

}  // namespace qz
