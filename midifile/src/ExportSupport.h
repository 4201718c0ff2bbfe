#pragma once

// What every export wrapper needs: the handle test, a guard that turns any
// exception into an error code (exports never throw), and the blocks handed
// out to callers, which are malloc'ed so that QZ_Delete (free) releases them.

#include <cstdint>
#include <new>
#include <span>
#include <string_view>

#include "MIDIFile.h"

namespace qz {

// A new zero-terminated copy; null when memory runs out.
char* CopyText(std::string_view text);
// A new copy of the bytes (at least one byte is allocated); null when memory runs out.
unsigned char* CopyBytes(std::span<const uint8_t> bytes);

template <class Body>
uint32_t Guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return QZ_ERR_MEMORY;
    } catch (...) {
        return QZ_ERR_INVALID_PARAM;
    }
}

// Runs the body on a file object: QZ_ERR_UNINITIALIZED for a null handle.
// The body sees the events the inserts queued in the list.
template <class Body>
uint32_t OnFile(MIDIFile* file, Body&& body) noexcept {
    if (!file) return QZ_ERR_UNINITIALIZED;
    return Guarded([&] {
        file->SettleInserts();
        return body(*file);
    });
}

// Out arguments are written only on success; a null out pointer is skipped.
template <class T, class V>
void Put(T* out, V value) {
    if (out) *out = static_cast<T>(value);
}

}  // namespace qz
