#pragma once

// Small helpers for the track parser's tests: a song image from events, the
// offset where each event lies in it, and a UI recorder that also keeps the
// voice view's rows and key label.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "core/ReadPass.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"

namespace kantibo::test {

inline constexpr int32_t kFirstEventOffset = 22;  // after MThd (14 bytes), "MTrk" and the track length

inline Bytes Song(const std::vector<Event>& events, uint16_t division = 480) {
    return MidiImageBuilder(division).track(events).build();
}

// The offset in the image of each event's first byte after its delta time
// (its status byte, or its first data byte in running status).
inline std::vector<int32_t> EventOffsets(const std::vector<Event>& events) {
    std::vector<int32_t> offsets;
    int32_t at = kFirstEventOffset;
    for (const auto& event : events) {
        at += static_cast<int32_t>(Vlq(event.delta).size());
        offsets.push_back(at);
        at += static_cast<int32_t>(event.bytes.size());
    }
    return offsets;
}

inline void LoadImage(KantiboModule1& m, const Bytes& bytes) {
    m.image.OriginalImage = ByteImage(bytes);
    m.image.FileImage = ByteImage(bytes);
    m.image.FileLength = static_cast<int32_t>(bytes.size());
}

using ReadPassUi = RecordingUiPort;

// Runs a "read" pass over the events as a song with the given division.
inline std::string ReadSong(KantiboModule1& m, ReadPassUi& ui, const std::vector<Event>& events,
                            uint16_t division = 480) {
    LoadImage(m, Song(events, division));
    return ProcessMidiTrack(m, ui, PassMode::Read);
}

}  // namespace kantibo::test
