#pragma once

// The number of events a MIDI file object holds, walked with the iterator
// (which also settles inserts still queued): what the library's benchmarks
// check their loads and edits by.

#include <cstdint>

#include "QZ_midifile.h"

namespace bench {

inline int64_t EventCount(MIDIFile* file) {
    QZ_Rewind(file);
    int64_t count = 0;
    int32_t id, channel, time;
    uint32_t type;
    while (QZ_ReadEvent(file, &id, &channel, &time, &type) == QZ_ERR_NONE) ++count;
    return count;
}

}  // namespace bench
