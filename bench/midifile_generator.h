/*
 * Builds a deterministic Standard MIDI File by beats: for each beat, Conductor writes song-wide
 * events straight into track 0. Beat fills a buffer with each voice's timed channel messages,
 * which is sorted by time and fed to that track's TrackWriter. TrackWriter encodes delta times and
 * leaves out repeated channel status bytes. One Random is drawn from in a fixed call order, so the
 * same arguments always give the same bytes. Header and each track's chunk are joined only at the
 * end.
 */
#pragma once

// Deterministic Standard MIDI Files of a chosen size for the MIDI file
// library's benchmarks: every track spans the whole song, with notes (half
// of them ended by a note on of velocity 0), controller and pitch-wheel
// streams, lyrics, chord metas, system exclusive and a tempo change every
// 4096 beats, channel messages under running status.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Holds one track's encoded events; add must get non-decreasing times, because the delta is an
// unsigned difference from the previous event.
class TrackWriter {
public:
    void add(uint32_t time, std::initializer_list<uint8_t> bytes) { add(time, std::vector<uint8_t>(bytes)); }
    void add(uint32_t time, const std::vector<uint8_t>& bytes) {
        varLen(time - previousTime_);
        previousTime_ = time;
        const uint8_t status = bytes.front();
        // Running status: a channel status (0x80 to 0xEF) equal to the previous one is left out,
        // so a second 0x90 note on in a row is stored as key and velocity only.
        const bool running = status >= 0x80 && status < 0xF0 && status == runningStatus_;
        body_.insert(body_.end(), bytes.begin() + (running ? 1 : 0), bytes.end());
        // Meta and system exclusive events clear running status, so the next channel message
        // writes its status byte again.
        runningStatus_ = status < 0xF0 ? status : 0;
    }
    void meta(uint32_t time, uint8_t type, const std::string& data) {
        std::vector<uint8_t> bytes{0xFF, type};
        varLenInto(bytes, static_cast<uint32_t>(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        add(time, bytes);
    }
    // The 12 extra bytes are 'MTrk', the 4-byte length and the 4-byte end-of-track event that
    // appendChunkTo adds with a zero delta.
    size_t size() const { return body_.size() + 12; }

    void appendChunkTo(std::vector<uint8_t>& out) {
        // End of track goes at the last event's time, so its delta is the single byte 0; calling
        // this twice would add a second one.
        add(previousTime_, {0xFF, 0x2F, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        const auto length = static_cast<uint32_t>(body_.size());
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(length >> shift));
        out.insert(out.end(), body_.begin(), body_.end());
    }

private:
    // Writes 7-bit groups, most significant first, with the top bit set on all but the last: 480
    // gives groups 0x60 and 0x03, written as 0x83 0x60.
    static void varLenInto(std::vector<uint8_t>& out, uint32_t value) {
        uint8_t groups[5];
        int n = 0;
        do {
            groups[n++] = static_cast<uint8_t>(value & 0x7F);
            value >>= 7;
        } while (value);
        while (n > 1) out.push_back(static_cast<uint8_t>(groups[--n] | 0x80));
        out.push_back(groups[0]);
    }
    void varLen(uint32_t value) { varLenInto(body_, value); }

    std::vector<uint8_t> body_;
    uint32_t previousTime_ = 0;
    uint8_t runningStatus_ = 0;
};

// A small linear congruential generator: the same file on every machine.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed) {}
    uint32_t next() {
        // Arithmetic wraps modulo 2^32; next drops the low 8 bits and returns values below 2^24.
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // Gives 0 to n-1; n must not be zero.
    uint32_t below(uint32_t n) { return next() % n; }

private:
    uint32_t state_;
};

struct TimedBytes {
    uint32_t time;
    std::vector<uint8_t> bytes;
};

constexpr uint32_t kResolution = 480;

// One beat of one voice on a channel: notes, controller and pitch-wheel
// streams, in time order.
inline void Beat(std::vector<TimedBytes>& out, Random& random, uint32_t start, uint8_t channel) {
    const int notes = 2 + static_cast<int>(random.below(3));
    for (int i = 0; i < notes; ++i) {
        const uint32_t on = start + random.below(kResolution / 2);
        // below(239) gives 0 to 238, so each note lasts 1 to 239 ticks and ends within the beat
        // after the note on.
        const uint32_t off = on + 1 + random.below(kResolution / 2 - 1);
        const auto key = static_cast<uint8_t>(36 + random.below(60));
        out.push_back({on, {static_cast<uint8_t>(0x90 | channel), key, static_cast<uint8_t>(40 + random.below(80))}});
        if (random.below(2)) {
            // A note on with velocity 0 ends the note.
            out.push_back({off, {static_cast<uint8_t>(0x90 | channel), key, 0}});
        } else {
            out.push_back({off, {static_cast<uint8_t>(0x80 | channel), key, 64}});
        }
    }
    // Expression controller values come every 10 to 39 ticks until the beat's end, so no event
    // spills into the next beat.
    for (uint32_t t = start + random.below(10); t < start + kResolution; t += 10 + random.below(30))
        out.push_back({t, {static_cast<uint8_t>(0xB0 | channel), 11, static_cast<uint8_t>(random.below(128))}});
    for (uint32_t t = start + random.below(20); t < start + kResolution; t += 20 + random.below(40))
        out.push_back({t, {static_cast<uint8_t>(0xE0 | channel), static_cast<uint8_t>(random.below(128)),
                           static_cast<uint8_t>(random.below(128))}});
}

// Song-wide events of one beat: tempo, lyric, chord meta, system exclusive.
inline void Conductor(TrackWriter& track, uint32_t beat, uint32_t start, Random& random) {
    if (beat % 4096 == 0) {
        // Tempo is 400000 to 599999 microseconds a quarter, written as three big-endian bytes.
        const uint32_t micros = 400000 + random.below(200000);
        track.add(start, {0xFF, 0x51, 0x03, static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>(micros >> 8),
                          static_cast<uint8_t>(micros)});
    }
    if (beat % 64 == 0) track.add(start, {0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7});
    if (beat % 4 == 0) {
        const auto root = static_cast<uint8_t>(0x31 + random.below(7));
        track.add(start, {0xFF, 0x7F, 0x07, 0x43, 0x7B, 0x01, root, static_cast<uint8_t>(random.below(20)), 0x7F, 0x7F});
        track.add(start, {0xF0, 0x08, 0x43, 0x7E, 0x02, root, 0x00, 0x7F, 0x7F, 0xF7});
    }
    // The lyric cycles through "la0" to "la9" on every beat.
    track.meta(start, 0x05, "la" + std::to_string(beat % 10));
}

inline std::vector<uint8_t> Header(uint16_t format, uint16_t tracks) {
    // The division of 480 ticks a quarter is written as the bytes 0x01 0xE0.
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<uint8_t>(format), static_cast<uint8_t>(tracks >> 8),
            static_cast<uint8_t>(tracks), kResolution >> 8, kResolution & 0xFF};
}

// A file of about `bytes` bytes: format 0 with four voices in one track, or
// format 1 with `tracks` tracks (the first also carries the song-wide events).
inline std::vector<uint8_t> GenerateSong(size_t bytes, int format, int tracks) {
    // The seed depends on format and track count, so each shape gets its own song, and that song
    // is the same on every run.
    Random random(0x5EED0000u + static_cast<uint32_t>(format * 100 + tracks));
    const int trackCount = format == 0 ? 1 : tracks;
    const int voicesPerTrack = format == 0 ? 4 : 1;
    std::vector<TrackWriter> writers(static_cast<size_t>(trackCount));
    std::vector<TimedBytes> beat;
    size_t total = 14;
    for (uint32_t b = 0; total < bytes; ++b) {
        const uint32_t start = b * kResolution;
        // The size is recounted after every beat as the 14 header bytes plus each track's size.
        // The loop stops after the beat that reaches the target, so files come out slightly over
        // it. With a target of 14 or less, only end-of-track events are written.
        total = 14;
        for (int t = 0; t < trackCount; ++t) {
            TrackWriter& track = writers[static_cast<size_t>(t)];
            if (t == 0) Conductor(track, b, start, random);
            beat.clear();
            for (int v = 0; v < voicesPerTrack; ++v)
                Beat(beat, random, start, static_cast<uint8_t>((t * voicesPerTrack + v) % 16));
            // A stable sort keeps events with equal times in the order they were generated, so the
            // output does not depend on the library's sort.
            std::stable_sort(beat.begin(), beat.end(),
                             [](const TimedBytes& a, const TimedBytes& c) { return a.time < c.time; });
            for (const TimedBytes& e : beat) track.add(e.time, e.bytes);
            total += track.size();
        }
    }
    std::vector<uint8_t> out = Header(static_cast<uint16_t>(format), static_cast<uint16_t>(trackCount));
    for (TrackWriter& track : writers) track.appendChunkTo(out);
    return out;
}

}  // namespace bench
