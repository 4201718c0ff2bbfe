#pragma once

// Loading a large file fills hundreds of megabytes of fresh memory, and the
// kernel's zero-filling of each new page then costs more than the parsing.
// A PageWarmer has a helper thread populate the pages of a few growing
// arrays a little ahead of where the loader writes, so that work runs on
// another core. It only asks the kernel to map pages; it never touches the
// contents, so it cannot disturb the loader.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace qz {

class PageWarmer {
public:
    // Whether the system offers what the warmer needs.
    static bool Available();

    PageWarmer() = default;
    ~PageWarmer() { stop(); }
    PageWarmer(const PageWarmer&) = delete;
    PageWarmer& operator=(const PageWarmer&) = delete;

    // An array of `capacity` elements of `elementSize` bytes at `base`,
    // filled in step with the progress count.
    void watch(void* base, size_t elementSize, size_t capacity);
    void start();
    // Elements written so far (the same count for every array).
    void progress(size_t elements) { progress_.store(elements, std::memory_order_relaxed); }
    void stop();

private:
    struct Area {
        uintptr_t base;
        size_t elementSize;
        size_t capacity;
        uintptr_t warmedTo;  // populated up to here (page aligned)
    };
    void run();

    std::vector<Area> areas_;
    std::atomic<size_t> progress_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace qz
