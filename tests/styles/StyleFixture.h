#pragma once

#include "foundation/ModuleState.h"
#include "support/MidiImageBuilder.h"
#include "support/StyleImageBuilder.h"

namespace kantibo::test {

// Loads a style image as the program holds a freshly read file.
inline void LoadStyle(KantiboModule1& m, const Bytes& bytes) {
    m.image.OriginalImage = ByteImage(bytes);
    m.image.FileImage = m.image.OriginalImage;
    m.image.FileLength = static_cast<int32_t>(bytes.size());
    m.image.TrackLength = static_cast<int32_t>((uint32_t{bytes.at(18)} << 24) | (uint32_t{bytes.at(19)} << 16) |
                                               (uint32_t{bytes.at(20)} << 8) | uint32_t{bytes.at(21)});
    m.file.IsStyle = true;
}

// A short song track: one section marker and a note.
inline std::vector<Event> ShortSongTrack() {
    return {Marker(0, "Main A"), NoteOn(0, 10, 48, 100), NoteOff(480, 10, 48), EndOfTrack(0)};
}

// A CASM with one group for "Main A" and one part, 8 + 8 + 14 + 34 bytes long.
inline Bytes SmallCasm() { return Casm({Cseg({Sdec("Main A"), Ctab({.source = 10, .destination = 10})})}); }

// One-touch settings of one track with the four parts of one OTS.
inline Bytes SmallOts(const std::string& tag = "OTSc") {
    std::vector<Event> events;
    for (int channel = 0; channel < 4; ++channel) {
        auto part = OtsPartEvents({channel, 0, 0, channel * 8});
        events.insert(events.end(), part.begin(), part.end());
    }
    events.push_back(EndOfTrack(0));
    return OtsChunk({TrackChunk(events)}, tag);
}

inline std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, int64_t from, int64_t count) {
    return {bytes.begin() + from, bytes.begin() + from + count};
}

}  // namespace kantibo::test
