#pragma once

// The process-wide clipboard of QZ_Copy and QZ_Paste: copies of events
// that it owns, and the resolution of the file they were copied from.
// Shared by every file object; unlocked, like the rest of the library.

#include <cstdint>

#include "MevPool.h"
#include "Mev_Array.h"

namespace qz {

struct Clipboard {
    Clipboard() = default;
    ~Clipboard() { clear(); }
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // Destroys every copy; the resolution becomes unknown (-1).
    void clear() {
        for (Mev* event : events) pool.destroy(event);
        events.clear();
        resolution = -1;
    }

    MevPool pool;
    Mev_Array events;
    int32_t resolution = -1;
};

Clipboard& TheClipboard();

}  // namespace qz
