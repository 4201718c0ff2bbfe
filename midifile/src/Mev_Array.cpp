#include "Mev_Array.h"

#include <algorithm>
#include <thread>

#include "VarLen.h"

namespace qz {
namespace {

bool EarlierTime(const Mev* a, const Mev* b) { return a->time < b->time; }

}  // namespace

int32_t Mev_Array::insertSorted(Mev* item, bool first) {
    const int32_t t = item->time;
    if ((items_.empty() && t >= 0) || (!items_.empty() && t >= items_.back()->time)) {
        items_.push_back(item);
        return count() - 1;
    }
    // The list is sorted: an item goes before the events of its time when it
    // is to come first, else after them.
    auto at = first ? std::lower_bound(items_.begin(), items_.end(), t,
                                       [](const Mev* e, int32_t value) { return e->time < value; })
                    : std::upper_bound(items_.begin(), items_.end(), t,
                                       [](int32_t value, const Mev* e) { return value < e->time; });
    const auto index = at - items_.begin();
    items_.insert(at, item);
    return static_cast<int32_t>(index);
}

Mev* Mev_Array::removeAt(int32_t i) {
    Mev* item = items_[static_cast<size_t>(i)];
    items_.erase(items_.begin() + i);
    return item;
}

void Mev_Array::sort() {
    if (std::is_sorted(items_.begin(), items_.end(), EarlierTime)) return;
    std::stable_sort(items_.begin(), items_.end(), EarlierTime);
}

namespace {

struct Run {
    size_t next;
    size_t end;
};

// Merges the runs' items into `out` with a tournament (loser) tree over the
// runs' heads. A head's key is its time and then its run, so equal times
// keep track order and one comparison of two 64-bit keys decides; each
// item replays one path of the tree without branches to mispredict.
template <class TimeAt>
void MergeRuns(std::vector<Run> runs, const std::vector<Mev*>& items, TimeAt timeAt, Mev** out) {
    constexpr uint64_t kExhausted = ~uint64_t{0};
    size_t leaves = 1;
    while (leaves < runs.size()) leaves *= 2;
    std::vector<uint64_t> keys(leaves, kExhausted);
    auto keyOf = [&](size_t run) {
        const auto time = static_cast<uint32_t>(timeAt(runs[run].next));
        return (static_cast<uint64_t>(time ^ 0x80000000u) << 32) | run;
    };
    size_t total = 0;
    for (size_t run = 0; run < runs.size(); ++run) {
        total += runs[run].end - runs[run].next;
        if (runs[run].next < runs[run].end) keys[run] = keyOf(run);
    }
    if (total == 0) return;
    // tree[node] holds the loser of the match at that node.
    std::vector<uint32_t> tree(leaves, 0);
    std::vector<uint32_t> winners(2 * leaves);
    for (size_t i = 0; i < leaves; ++i) winners[leaves + i] = static_cast<uint32_t>(i);
    for (size_t node = leaves - 1; node >= 1; --node) {
        const uint32_t a = winners[2 * node];
        const uint32_t b = winners[2 * node + 1];
        const bool aWins = keys[a] < keys[b];
        winners[node] = aWins ? a : b;
        tree[node] = aWins ? b : a;
    }
    uint32_t winner = leaves > 1 ? winners[1] : 0;
    for (size_t n = 0; n < total; ++n) {
        Run& run = runs[winner];
        out[n] = items[run.next++];
        keys[winner] = run.next < run.end ? keyOf(winner) : kExhausted;
        for (size_t node = (winner + leaves) / 2; node >= 1; node /= 2) {
            const uint32_t loser = tree[node];
            const bool swap = keys[loser] < keys[winner];
            tree[node] = swap ? winner : loser;
            winner = swap ? loser : winner;
        }
    }
}

// The runs lie one after another in the list, so a stable sort of the whole
// list by time is the merge. When the times span a range not much larger
// than the list, a counting sort does it in three straight passes. Its table
// is touched at random, so it only pays while table and list stay in cache
// and the table is no larger than the list: wider ranges and large lists
// (which the threads merge) are merged instead.
bool CountingSortByTime(const std::vector<Mev*>& items, std::span<const int32_t> times, std::vector<Mev*>& out) {
    const auto [lowest, highest] = std::minmax_element(times.begin(), times.end());
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(*highest) - *lowest) + 1;
    if (range > 2 * static_cast<uint64_t>(items.size()) + 1024) return false;
    const int32_t base = *lowest;
    std::vector<uint32_t> starts(static_cast<size_t>(range) + 1, 0);
    for (const int32_t time : times) ++starts[static_cast<size_t>(time - base) + 1];
    for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    for (size_t i = 0; i < items.size(); ++i) out[starts[static_cast<size_t>(times[i] - base)]++] = items[i];
    return true;
}

// Large merges are cut by time into slices that threads merge side by side:
// every run is split at the same times, so events of one time stay in one
// slice and the result is the same as one merge.
constexpr size_t kParallelMergeFrom = size_t{1} << 20;

}  // namespace

void Mev_Array::mergeSortedRuns(const std::vector<size_t>& runStarts, std::span<const int32_t> times,
                                std::vector<Mev*>* scratch) {
    std::vector<Run> runs;
    for (size_t i = 0; i < runStarts.size(); ++i) {
        const size_t start = runStarts[i];
        const size_t end = i + 1 < runStarts.size() ? runStarts[i + 1] : items_.size();
        if (start < end && end <= items_.size()) runs.push_back({start, end});
    }
    if (runs.size() < 2) return;

    std::vector<Mev*> local;
    std::vector<Mev*>& merged = scratch ? *scratch : local;
    merged.resize(items_.size());

    std::vector<int32_t> ownTimes;
    if (times.size() != items_.size()) {
        ownTimes.resize(items_.size());
        for (size_t i = 0; i < items_.size(); ++i) ownTimes[i] = items_[i]->time;
        times = ownTimes;
    }
    const size_t threads = std::min<size_t>(8, std::max(1u, std::thread::hardware_concurrency()));
    const bool parallel = items_.size() >= kParallelMergeFrom && threads >= 2;
    if (!parallel && CountingSortByTime(items_, times, merged)) {
        items_.swap(merged);
        return;
    }
    auto timeAt = [times](size_t i) { return times[i]; };
    if (!parallel) {
        MergeRuns(runs, items_, timeAt, merged.data());
        items_.swap(merged);
        return;
    }
    // Split times taken from the longest run at even steps.
    const Run longest = *std::max_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.end - a.next < b.end - b.next;
    });
    std::vector<int32_t> splits;
    for (size_t j = 1; j < threads; ++j)
        splits.push_back(times[longest.next + (longest.end - longest.next) * j / threads]);
    // slices[j][r]: the part of run r in slice j.
    std::vector<std::vector<Run>> slices(threads);
    std::vector<size_t> offsets(threads + 1, 0);
    for (const Run& run : runs) {
        size_t from = run.next;
        for (size_t j = 0; j < threads; ++j) {
            const size_t to = j + 1 < threads
                                  ? static_cast<size_t>(std::lower_bound(times.begin() + static_cast<std::ptrdiff_t>(from),
                                                                         times.begin() + static_cast<std::ptrdiff_t>(run.end),
                                                                         splits[j]) -
                                                        times.begin())
                                  : run.end;
            slices[j].push_back({from, to});
            offsets[j + 1] += to - from;
            from = to;
        }
    }
    for (size_t j = 1; j <= threads; ++j) offsets[j] += offsets[j - 1];
    std::vector<std::thread> workers;
    for (size_t j = 1; j < threads; ++j)
        workers.emplace_back([&, j] { MergeRuns(slices[j], items_, timeAt, merged.data() + offsets[j]); });
    MergeRuns(slices[0], items_, timeAt, merged.data() + offsets[0]);
    for (std::thread& worker : workers) worker.join();
    items_.swap(merged);
}

int64_t Mev_Array::encodedSize() const {
    int64_t size = 0;
    int32_t previous = 0;
    for (const Mev* item : items_) {
        const int64_t delta = static_cast<int64_t>(item->time) - previous;
        size += VarLenSize(static_cast<uint32_t>(delta < 0 ? 0 : delta)) + std::max(item->length, 0);
        previous = item->time;
    }
    return size;
}

int32_t Mev_Array::indexOf(const Mev* item, int32_t from) const {
    for (int32_t i = std::max(from, 0); i < count(); ++i)
        if (items_[static_cast<size_t>(i)] == item) return i;
    return -1;
}

}  // namespace qz
