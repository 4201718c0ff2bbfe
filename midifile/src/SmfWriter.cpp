// The Standard MIDI File writer behind QZ_Save: format 0 as one track,
// format 1 as seventeen (one for everything without a channel, one per MIDI
// channel), channel messages with running status, the whole file built in
// memory and then written beside the target and renamed over it.

#include <array>
#include <vector>

#include "FileBytes.h"
#include "MIDIFile.h"
#include "VarLen.h"

namespace {

using qz::Mev;

constexpr int kFormat1Tracks = 17;

void PutBe32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void PutBe16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// One track's bytes as they are written: delta times from the track's
// previous event and running status within the track.
class TrackBytes {
public:
    void add(const Mev& event) {
        if (event.length <= 0) return;  // nothing to write; its time folds into the next delta
        int64_t delta = static_cast<int64_t>(event.time) - previousTime_;
        if (delta < 0) {
            delta = 0;
        } else {
            previousTime_ = event.time;
        }
        // A file's delta takes at most four bytes. A longer gap is bridged
        // with empty text events, which readers drop.
        while (delta > kMaxDelta) {
            qz::AppendVarLen(bytes_, kMaxDelta);
            bytes_.insert(bytes_.end(), {0xFF, 0x01, 0x00});
            previousFirst_ = 0xFF;
            delta -= kMaxDelta;
        }
        qz::AppendVarLen(bytes_, static_cast<uint32_t>(delta));
        const uint8_t* data = event.data();
        const uint8_t first = data[0];
        const bool running = first >= 0x80 && first < 0xF0 && first == previousFirst_;
        bytes_.insert(bytes_.end(), data + (running ? 1 : 0), data + event.length);
        // Any event, a meta or system exclusive too, ends a run.
        previousFirst_ = first;
    }

    // "MTrk", the length, the events and the end of track at the last event.
    void appendChunkTo(std::vector<uint8_t>& out) const {
        static constexpr uint8_t kEndOfTrack[] = {0x00, 0xFF, 0x2F, 0x00};
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        PutBe32(out, static_cast<uint32_t>(bytes_.size() + sizeof kEndOfTrack));
        out.insert(out.end(), bytes_.begin(), bytes_.end());
        out.insert(out.end(), std::begin(kEndOfTrack), std::end(kEndOfTrack));
    }

    void reserve(size_t n) { bytes_.reserve(n); }
    size_t size() const { return bytes_.size(); }

private:
    static constexpr uint32_t kMaxDelta = 0x0FFFFFFF;

    std::vector<uint8_t> bytes_;
    int64_t previousTime_ = 0;
    int previousFirst_ = -1;
};

std::vector<uint8_t> Header(int32_t format, int32_t tracks, int32_t resolution) {
    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    PutBe32(out, 6);
    PutBe16(out, static_cast<uint32_t>(format));
    PutBe16(out, static_cast<uint32_t>(tracks));
    PutBe16(out, static_cast<uint32_t>(resolution));
    return out;
}

// The format-1 track of an event: a meta's own track when it has one, else
// channel + 1, else track 0. Members outside the seventeen tracks (inserts
// keep whatever channel or track they are given) fall back the same way.
int TrackOf(const Mev& event) {
    if (event.isMeta() && event.track >= 0 && event.track < kFormat1Tracks) return event.track;
    if (event.channel >= 0 && event.channel < 16) return event.channel + 1;
    return 0;
}

}  // namespace

uint32_t MIDIFile::Save(const char* path, int32_t saveFormat) {
    if (!hasResolution()) return QZ_ERR_NO_PPQN;
    if (saveFormat != 0 && saveFormat != 1) return QZ_ERR_OUTPUT_FORMAT;

    // Every note of length 0 or less (or without its note off) leaves the
    // object, and the selection is cleared.
    for (Mev* event : events)
        if (event->isNote() && (!event->partner || event->partner->time <= event->time)) MarkForDeletion(event);
    SweepMarked();
    for (Mev* event : events) event->selected = false;

    qz::AtomicFile out;
    if (!path || !out.create(path)) return QZ_ERR_FILE_NOTOPEN;

    std::vector<uint8_t> bytes;
    if (saveFormat == 0) {
        if (format == 1) {
            // One track keeps one name: the first.
            bool firstName = true;
            for (Mev* event : events) {
                if (event->type == QZ_CHANNEL_PREFIX) MarkForDeletion(event);
                if (event->type == QZ_SONG_TRACK_NAME) {
                    if (!firstName) MarkForDeletion(event);
                    firstName = false;
                }
            }
            SweepMarked();
        }
        TrackBytes track;
        track.reserve(static_cast<size_t>(events.count()) * 3 + 16);
        for (const Mev* event : events) track.add(*event);
        bytes = Header(0, 1, resolution());
        bytes.reserve(bytes.size() + track.size() + 12);
        track.appendChunkTo(bytes);
    } else {
        std::array<TrackBytes, kFormat1Tracks> tracks;
        for (const Mev* event : events) tracks[static_cast<size_t>(TrackOf(*event))].add(*event);
        size_t total = 14;
        for (const TrackBytes& track : tracks) total += track.size() + 12;
        bytes = Header(1, kFormat1Tracks, resolution());
        bytes.reserve(total);
        for (const TrackBytes& track : tracks) track.appendChunkTo(bytes);
    }
    if (!out.write(bytes) || !out.commit()) return QZ_ERR_FILE_NOTOPEN;
    return QZ_ERR_NONE;
}
