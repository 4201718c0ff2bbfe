/*
 * Walks the single track of a format-0 byte image event by event and hands each note-on and
 * note-off event to a visitor, which may rewrite its note and velocity bytes in place. The walk
 * keeps one running status, shared with ChannelStatusAt, so a channel event with no status byte
 * runs on the last status taken. Meta and system exclusive events are skipped by their
 * variable-length lengths. The walk stops at End of Track or at the track's end, whichever comes
 * first.
 */
#include "voices/TrackNoteWalk.h"

#include <algorithm>

#include "foundation/RuntimeError.h"
#include "foundation/VariableLength.h"

namespace kantibo {

int ChannelStatusAt(uint8_t first, int64_t& pos, int& runningStatus) {
    if (first >= 0x80) {
        // In the walk, 0xFF, 0xF0 and 0xF7 are handled before this call, so any other byte of 0xF0
        // or above that reaches here raises.
        if (first >= 0xF0) throw RuntimeError(kErrInvalidCall, "Undefined status byte in the track");
        runningStatus = first;
        ++pos;
        return first;
    }
    // Status bytes are all 0x80 or above, so a running status of 0 means none has been taken yet.
    if (runningStatus == 0) throw RuntimeError(kErrInvalidCall, "Data byte without a status byte in the track");
    return runningStatus;
}

namespace {

constexpr int64_t kTrackLengthField = 18;
constexpr int64_t kFirstEvent = 22;

// Reads a variable-length quantity of at most four bytes at pos and moves
// pos past it.
int DataBytesOf(int status) { return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2; }

}  // namespace

void ForEachNoteEvent(ByteImage& image, const std::function<void(const NoteEventRef&)>& visit) {
    // A declared length past the image is cut to the image: a length of 100 gives 122, but an
    // image of 110 bytes ends the walk at 110.
    const int64_t trackEnd = std::min<int64_t>(kFirstEvent + image.be32(kTrackLengthField), image.size());
    int64_t pos = kFirstEvent;
    int runningStatus = 0;
    while (pos < trackEnd) {
        ReadQuantity(image, pos);  // delta time
        const uint8_t first = image.at(pos);
        if (first == 0xFF) {
            const uint8_t type = image.at(pos + 1);
            pos += 2;
            const int64_t length = ReadQuantity(image, pos);
            // End of Track stops the walk at once, before its length is skipped.
            if (type == 0x2F) return;
            pos += length;
            continue;
        }
        if (first == 0xF0 || first == 0xF7) {
            ++pos;
            pos += ReadQuantity(image, pos);
            continue;
        }
        const int status = ChannelStatusAt(first, pos, runningStatus);
        const int kind = status & 0xF0;
        if (kind == 0x80 || kind == 0x90) {
            image.at(pos + 1);  // a note cut off by the end of the image is damage, not a note
            // The status byte has already been passed, so pos is the note byte: a 0x90 at 100
            // gives position 100 and note offset 101.
            visit(NoteEventRef{pos - 1, pos, (status & 0x0F) + 1});
        }
        // Program change and channel pressure take one data byte and every other channel event
        // takes two, so the 0x90 at 100 moves pos to 103.
        pos += DataBytesOf(status);
    }
}

}  // namespace kantibo
