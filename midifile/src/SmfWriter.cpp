// The Standard MIDI File writer behind QZ_Save: format 0 as one track,
// format 1 as seventeen (one for everything without a channel, one per MIDI
// channel), channel messages with running status, the end of the song at
// the latest End of Track read, the whole file built in memory and then
// written beside the target and renamed over it.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "AtomicFile.h"
#include "MIDIFile.h"
#include "VarLen.h"

namespace {

using qz::Mev;

constexpr int kFormat1Tracks = 17;

// One track's bytes as they are written: delta times from the track's
// previous event and running status within the track. A plain growing
// block: a large file writes millions of small events.
class TrackBytes {
public:
    TrackBytes() = default;
    ~TrackBytes() { std::free(data_); }
    TrackBytes(const TrackBytes&) = delete;
    TrackBytes& operator=(const TrackBytes&) = delete;

    void reserve(size_t n) { grow(n); }

    void add(const Mev& event) {
        if (event.length <= 0) return;  // nothing to write; its time folds into the next delta
        const int64_t delta = deltaTo(event.time);
        const uint8_t* bytes = event.data();
        const auto length = static_cast<size_t>(event.length);
        uint8_t* out = room(5 + length);
        out += qz::EncodeVarLen(static_cast<uint32_t>(delta), out);
        const uint8_t first = bytes[0];
        const size_t skip = first >= 0x80 && first < 0xF0 && first == previousFirst_ ? 1 : 0;
        std::memcpy(out, bytes + skip, length - skip);
        size_ = static_cast<size_t>(out - data_) + length - skip;
        // Any event, a meta or system exclusive too, ends a run.
        previousFirst_ = first;
    }

    // The end of track, at `time` or at the last event when that is later.
    void end(int64_t time) {
        const int64_t delta = deltaTo(time);
        uint8_t* out = room(7);
        out += qz::EncodeVarLen(static_cast<uint32_t>(delta), out);
        *out++ = 0xFF;
        *out++ = 0x2F;
        *out++ = 0x00;
        size_ = static_cast<size_t>(out - data_);
    }

    // "MTrk", the length and the events, the end of track last.
    bool writeChunkTo(qz::AtomicFile& file) const {
        const auto length = static_cast<uint32_t>(size_);
        const uint8_t header[8] = {'M', 'T', 'r', 'k', static_cast<uint8_t>(length >> 24),
                                   static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 8),
                                   static_cast<uint8_t>(length)};
        return file.write(header) && file.write({data_, size_});
    }

private:
    static constexpr uint32_t kMaxDelta = 0x0FFFFFFF;

    // The delta from the track's previous event to `time`, 0 for an earlier
    // time. A file's delta takes at most four bytes: a longer gap is bridged
    // with empty text events, which readers drop, and what is left returned.
    int64_t deltaTo(int64_t time) {
        int64_t delta = time - previousTime_;
        if (delta < 0) return 0;
        previousTime_ = time;
        while (delta > kMaxDelta) {
            uint8_t* out = room(8);
            out += qz::EncodeVarLen(kMaxDelta, out);
            *out++ = 0xFF;
            *out++ = 0x01;
            *out++ = 0x00;
            size_ = static_cast<size_t>(out - data_);
            previousFirst_ = 0xFF;
            delta -= kMaxDelta;
        }
        return delta;
    }

    uint8_t* room(size_t n) {
        if (capacity_ - size_ < n) grow(size_ + n);
        return data_ + size_;
    }
    void grow(size_t atLeast) {
        if (atLeast <= capacity_) return;
        size_t capacity = capacity_ ? capacity_ : 256;
        while (capacity < atLeast) capacity *= 2;
        auto* data = static_cast<uint8_t*>(std::realloc(data_, capacity));
        if (!data) throw std::bad_alloc();
        data_ = data;
        capacity_ = capacity;
    }

    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    int64_t previousTime_ = 0;
    int previousFirst_ = -1;
};

bool WriteHeader(qz::AtomicFile& file, int32_t format, int32_t tracks, int32_t resolution) {
    const uint8_t header[14] = {'M', 'T', 'h', 'd', 0, 0, 0, 6,
                                static_cast<uint8_t>(format >> 8), static_cast<uint8_t>(format),
                                static_cast<uint8_t>(tracks >> 8), static_cast<uint8_t>(tracks),
                                static_cast<uint8_t>(resolution >> 8), static_cast<uint8_t>(resolution)};
    return file.write(header);
}

// The format-1 track of an event: a meta's own track when it has one, else
// channel + 1, else track 0. Members outside the seventeen tracks (inserts
// keep whatever channel or track they are given) fall back the same way.
size_t TrackOf(const Mev& event) {
    if (event.isMeta() && event.track >= 0 && event.track < kFormat1Tracks) return static_cast<size_t>(event.track);
    if (event.channel >= 0 && event.channel < 16) return static_cast<size_t>(event.channel) + 1;
    return 0;
}

}  // namespace

bool MIDIFile::DropNotesEndingBeforeTheyStart() {
    bool doomed = false;
    // Notes met at the current tick: an off of this tick whose note is not
    // among them lies before its note in the list.
    std::vector<const Mev*> notesThisTick;
    int32_t tick = events.count() ? events.get(0)->time : 0;
    for (Mev* event : events) {
        event->selected = false;
        if (event->time != tick) {
            tick = event->time;
            notesThisTick.clear();
        }
        if (event->isNote() && event->partner) {
            if (event->partner->time < event->time) {
                MarkForDeletion(event);
                doomed = true;
            } else if (event->partner->time == event->time) {
                notesThisTick.push_back(event);
            }
        } else if (event->isNoteOff() && event->partner && event->partner->time == event->time &&
                   std::find(notesThisTick.begin(), notesThisTick.end(), event->partner) == notesThisTick.end()) {
            MarkForDeletion(event);
            doomed = true;
        }
    }
    return doomed;
}

uint32_t MIDIFile::Save(const char* path, int32_t saveFormat) {
    if (!hasResolution()) return QZ_ERR_NO_PPQN;
    if (saveFormat != 0 && saveFormat != 1) return QZ_ERR_OUTPUT_FORMAT;

    // A note whose note off would be written before it (an edit moved the
    // off earlier) would sound on for ever: it leaves the object with its
    // off. Every other note is written, one still sounding at the end of
    // the file without a note off, and a drum hit whose off falls on its own
    // tick too. The selection is cleared.
    if (DropNotesEndingBeforeTheyStart()) SweepMarked();

    qz::AtomicFile out;
    if (!path || !out.create(path)) return QZ_ERR_FILE_NOTOPEN;

    bool written = false;
    if (saveFormat == 0) {
        if (format == 1) {
            // One track keeps one name: the first.
            bool firstName = true;
            bool dropped = false;
            for (Mev* event : events) {
                const bool extraName = event->type == QZ_SONG_TRACK_NAME && !firstName;
                if (event->type == QZ_SONG_TRACK_NAME) firstName = false;
                if (event->type == QZ_CHANNEL_PREFIX || extraName) {
                    MarkForDeletion(event);
                    dropped = true;
                }
            }
            if (dropped) SweepMarked();
        }
        TrackBytes track;
        track.reserve(static_cast<size_t>(events.count()) * 4 + 64);
        for (const Mev* event : events) track.add(*event);
        track.end(endOfTrackTime);
        written = WriteHeader(out, 0, 1, resolution()) && track.writeChunkTo(out);
    } else {
        std::array<TrackBytes, kFormat1Tracks> tracks;
        for (const Mev* event : events) tracks[TrackOf(*event)].add(*event);
        // Every track ends at its last event, but for a song that ends in
        // silence after its last event: the track of tempo and metas then
        // carries the song's end.
        const bool silenceAtEnd = events.count() > 0 && endOfTrackTime > events.last()->time;
        tracks[0].end(silenceAtEnd ? endOfTrackTime : 0);
        for (size_t t = 1; t < tracks.size(); ++t) tracks[t].end(0);
        written = WriteHeader(out, 1, kFormat1Tracks, resolution());
        for (const TrackBytes& track : tracks) written = written && track.writeChunkTo(out);
    }
    if (!written || !out.commit()) return QZ_ERR_FILE_NOTOPEN;
    return QZ_ERR_NONE;
}
