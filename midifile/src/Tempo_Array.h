#pragma once

// The tempo map: one entry per tempo event, sorted by tick, turning spans
// of ticks into milliseconds. Entries keep the tempo event's microseconds
// per quarter note, so spans are exact: a per-tick rate truncated to whole
// microseconds (500000 / 480 = 1041) would run 0.06 % fast and drift over a
// long song.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qz {

struct TempoEntry {
    int32_t tick = 0;
    int32_t microsecondsPerQuarter = 0;
};

class Tempo_Array {
public:
    // Before the first tempo change the map runs at 120 beats per minute,
    // the tempo the MIDI file standard gives a song without a tempo event
    // (and the one the main program's time display assumes).
    static constexpr int32_t kDefaultMicrosecondsPerQuarter = 500000;

    int32_t count() const { return static_cast<int32_t>(entries_.size()); }
    const TempoEntry& entry(int32_t i) const { return entries_[static_cast<size_t>(i)]; }
    // The tick of entry i; 0 for i = -1.
    int32_t tick(int32_t i) const { return i < 0 ? 0 : entry(i).tick; }
    // Microseconds per quarter of entry i; the default for i = -1.
    int32_t microsecondsPerQuarter(int32_t i) const {
        return i < 0 ? kDefaultMicrosecondsPerQuarter : entry(i).microsecondsPerQuarter;
    }
    // The whole microseconds per tick of entry i (the map's traditional
    // rate: 500000 / resolution for i = -1); 0 without a resolution.
    int32_t perTick(int32_t i) const;

    int32_t resolution() const { return resolution_; }
    void setResolution(int32_t resolution) { resolution_ = resolution; }

    void append(int32_t tick, int32_t microsecondsPerQuarter);
    // Append, then a stable sort by tick.
    void add(int32_t tick, int32_t microsecondsPerQuarter);
    // Removes every entry at the tick; the others keep their order.
    void remove(int32_t tick);
    void sort();
    void clear() { entries_.clear(); }

    // Index of the last entry whose tick is not later than the tick, -1 if none.
    int32_t indexAt(int32_t tick) const;
    // Exact microseconds from tick 0 to the tick (truncated); 0 without a
    // resolution or for a negative tick.
    int64_t microsecondsAt(int32_t tick) const;
    // Whole milliseconds (rounded) from one tick to a later one; 0 when `to`
    // is not later than `from`.
    int32_t duration(int32_t from, int32_t to) const;

private:
    // Sum of ticks x microseconds-per-quarter from tick 0 to the tick: the
    // time in microseconds times the resolution, exact in 64 bits.
    int64_t scaledMicrosecondsAt(int32_t tick) const;

    std::vector<TempoEntry> entries_;
    int32_t resolution_ = -1;
};

// A read-only view of a tempo map for many look-ups in a row (play list
// construction, durations): prefix sums make each look-up a binary search.
class TempoClock {
public:
    explicit TempoClock(const Tempo_Array& map);
    int64_t microsecondsAt(int32_t tick) const;
    // Milliseconds from tick 0, rounded to the nearest.
    int64_t millisecondsAt(int32_t tick) const { return (microsecondsAt(tick) + 500) / 1000; }

private:
    struct Segment {
        int32_t tick;
        int32_t microsecondsPerQuarter;
        int64_t scaledStart;  // scaled microseconds at the segment's tick
    };
    std::vector<Segment> segments_;
    int32_t resolution_;
};

}  // namespace qz
