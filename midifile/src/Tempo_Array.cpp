#include "Tempo_Array.h"

#include <algorithm>

namespace qz {
namespace {

bool EarlierTick(const TempoEntry& a, const TempoEntry& b) { return a.tick < b.tick; }

}  // namespace

int32_t Tempo_Array::perTick(int32_t i) const {
    if (resolution_ <= 0) return 0;
    return microsecondsPerQuarter(i) / resolution_;
}

void Tempo_Array::append(int32_t tick, int32_t microsecondsPerQuarter) {
    entries_.push_back({tick, microsecondsPerQuarter});
}

void Tempo_Array::add(int32_t tick, int32_t microsecondsPerQuarter) {
    append(tick, microsecondsPerQuarter);
    sort();
}

void Tempo_Array::remove(int32_t tick) {
    std::erase_if(entries_, [tick](const TempoEntry& e) { return e.tick == tick; });
}

void Tempo_Array::sort() {
    if (!std::is_sorted(entries_.begin(), entries_.end(), EarlierTick))
        std::stable_sort(entries_.begin(), entries_.end(), EarlierTick);
}

int32_t Tempo_Array::indexAt(int32_t tick) const {
    auto after = std::upper_bound(entries_.begin(), entries_.end(), tick,
                                  [](int32_t t, const TempoEntry& e) { return t < e.tick; });
    return static_cast<int32_t>(after - entries_.begin()) - 1;
}

int64_t Tempo_Array::scaledMicrosecondsAt(int32_t tick) const {
    if (tick <= 0) return 0;
    int64_t sum = 0;
    int32_t from = 0;
    int32_t rate = kDefaultMicrosecondsPerQuarter;
    for (const TempoEntry& e : entries_) {
        if (e.tick > tick) break;
        if (e.tick > from) {
            sum += static_cast<int64_t>(e.tick - from) * rate;
            from = e.tick;
        }
        rate = e.microsecondsPerQuarter;
    }
    return sum + static_cast<int64_t>(tick - from) * rate;
}

int64_t Tempo_Array::microsecondsAt(int32_t tick) const {
    if (resolution_ <= 0) return 0;
    return scaledMicrosecondsAt(tick) / resolution_;
}

int32_t Tempo_Array::duration(int32_t from, int32_t to) const {
    if (to <= from || resolution_ <= 0) return 0;
    const int64_t scaled = scaledMicrosecondsAt(to) - scaledMicrosecondsAt(std::max(from, 0));
    const int64_t perMillisecond = static_cast<int64_t>(resolution_) * 1000;
    return static_cast<int32_t>((scaled + perMillisecond / 2) / perMillisecond);
}

TempoClock::TempoClock(const Tempo_Array& map) : resolution_(map.resolution()) {
    segments_.push_back({0, Tempo_Array::kDefaultMicrosecondsPerQuarter, 0});
    for (int32_t i = 0; i < map.count(); ++i) {
        const TempoEntry& e = map.entry(i);
        const int32_t tick = std::max(e.tick, 0);
        Segment& last = segments_.back();
        const int64_t start = last.scaledStart + static_cast<int64_t>(tick - last.tick) * last.microsecondsPerQuarter;
        if (tick == last.tick) {
            last.microsecondsPerQuarter = e.microsecondsPerQuarter;
        } else {
            segments_.push_back({tick, e.microsecondsPerQuarter, start});
        }
    }
}

int64_t TempoClock::microsecondsAt(int32_t tick) const {
    if (resolution_ <= 0 || tick <= 0) return 0;
    auto after = std::upper_bound(segments_.begin(), segments_.end(), tick,
                                  [](int32_t t, const Segment& s) { return t < s.tick; });
    const Segment& s = *(after - 1);
    return (s.scaledStart + static_cast<int64_t>(tick - s.tick) * s.microsecondsPerQuarter) / resolution_;
}

}  // namespace qz
