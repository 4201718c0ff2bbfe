#pragma once

// Whole-file reads of the library; its saves go through AtomicFile
// (safesave/AtomicFile.h).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qz {

// A whole file's bytes.
struct FileBuffer {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
    std::span<const uint8_t> bytes() const { return {data.get(), size}; }
};

// Reads a regular file whole; false when it cannot be opened or read, or is
// no regular file (a device or pipe could be endless).
bool ReadFileBytes(const char* path, FileBuffer& file);

}  // namespace qz
