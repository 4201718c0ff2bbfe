#pragma once

// A time-ordered list of events: a file's event list, the clipboard, the
// writer's and reader's working lists. It does not own the events; their
// owner destroys them through its MevPool.

#include <cstdint>
#include <span>
#include <vector>

#include "Mev.h"

namespace qz {

class Mev_Array {
public:
    int32_t count() const { return static_cast<int32_t>(items_.size()); }
    bool empty() const { return items_.empty(); }
    Mev* get(int32_t i) const { return items_[static_cast<size_t>(i)]; }
    Mev* last() const { return items_.back(); }

    void append(Mev* item) { items_.push_back(item); }
    void insertAt(int32_t i, Mev* item) { items_.insert(items_.begin() + i, item); }
    // Puts the item in time order and returns its index. With first true it
    // goes before the events of its time, with false after them; an item not
    // earlier than the last one is appended either way.
    int32_t insertSorted(Mev* item, bool first);
    Mev* removeAt(int32_t i);
    void clear() { items_.clear(); }
    void reserve(size_t n) { items_.reserve(n); }

    // Stable sort by time: events of equal time keep their order.
    void sort();
    // Merges consecutive runs that are each sorted by time (the tracks of a
    // file), stably: at equal times earlier runs come first. `times`, when
    // given, holds each item's time in item order and spares reading the
    // events themselves; `scratch`, when given, is the storage the merged
    // list is built in (and the old storage goes there).
    void mergeSortedRuns(const std::vector<size_t>& runStarts, std::span<const int32_t> times = {},
                         std::vector<Mev*>* scratch = nullptr);

    // Bytes the items take in a track: for each, the variable-length delta
    // from the previous item's time (the first from 0) plus its length.
    int64_t encodedSize() const;

    // Index of the item from `from` on, or -1.
    int32_t indexOf(const Mev* item, int32_t from = 0) const;

    std::vector<Mev*>& items() { return items_; }
    const std::vector<Mev*>& items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Mev*> items_;
};

}  // namespace qz
