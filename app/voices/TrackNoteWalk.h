#pragma once

#include <cstdint>
#include <functional>

#include "foundation/ByteImage.h"

namespace kantibo {

// A note-on or note-off event met by the walk.
struct NoteEventRef {
    int64_t position;    // the status byte, or under running status the byte before the note byte
    int64_t noteOffset;  // first data byte; the velocity follows it
    int channel;         // 1..16
};

// Walks the single track of a format-0 image (its length at bytes 18..21,
// its events from byte 22) with the event framing of the track parser and
// calls `visit` for every note event. Running status survives meta and
// system exclusive events; a system exclusive event is skipped by its
// variable-length length, however long. The walk ends at End of Track or at
// the end of the track. A damaged event (a data byte with no status to run
// on, an undefined status byte, a length past the image) raises the numbered
// run-time error; the visitor may change note and velocity bytes only.
// The status of the channel event whose first byte is `first` at `pos`: a
// status byte is taken (and `pos` moves past it) and becomes the running
// status; a data byte runs on the running status. An undefined status or a
// data byte with nothing to run on raises the numbered run-time error.
int ChannelStatusAt(uint8_t first, int64_t& pos, int& runningStatus);

void ForEachNoteEvent(ByteImage& image, const std::function<void(const NoteEventRef&)>& visit);

}  // namespace kantibo
