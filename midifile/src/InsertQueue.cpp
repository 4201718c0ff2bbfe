#include "InsertQueue.h"

#include <algorithm>

namespace qz {

void InsertQueue::reserve(size_t extra) {
    const size_t needed = pending_.size() + extra;
    if (needed > pending_.capacity()) pending_.reserve(std::max(needed, pending_.capacity() * 2));
}

void InsertQueue::queue(Mev* event, bool before) {
    ++inserted_;
    pending_.push_back({event, before ? -inserted_ : inserted_});
    if (!latestQueued_ || event->time > *latestQueued_) latestQueued_ = event->time;
}

void InsertQueue::add(Mev* event, bool first, const Mev_Array& list) {
    std::optional<int32_t> latest = latestQueued_;
    if (!list.empty() && (!latest || list.last()->time > *latest)) latest = list.last()->time;
    // An event not earlier than the last one is appended, whatever the rule.
    const bool appended = !latest || event->time >= *latest;
    queue(event, first && !appended);
}

void InsertQueue::addBeforeItsTime(Mev* event) { queue(event, true); }

void InsertQueue::settle(Mev_Array& list, int32_t& readCursor) {
    if (pending_.empty()) return;
    std::vector<Mev*>& items = list.items();
    const auto listed = static_cast<int64_t>(items.size());
    const auto queued = static_cast<int64_t>(pending_.size());
    items.resize(items.size() + pending_.size());  // the only step that may throw

    std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return a.event->time != b.event->time ? a.event->time < b.event->time : a.rank < b.rank;
    });

    // Merge from the back, in place: the listed events move up only as far as
    // the queued events that land before them.
    int64_t cursor = readCursor;
    const bool cursorOnListed = cursor >= 0 && cursor < listed;
    int64_t i = listed - 1;
    int64_t j = queued - 1;
    int64_t k = listed + queued - 1;
    while (j >= 0) {
        const Pending& p = pending_[static_cast<size_t>(j)];
        const Mev* e = i >= 0 ? items[static_cast<size_t>(i)] : nullptr;
        const bool listedGoesLater = e && (e->time > p.event->time || (e->time == p.event->time && p.rank < 0));
        if (listedGoesLater) {
            if (cursorOnListed && i == readCursor) cursor = k;
            items[static_cast<size_t>(k--)] = items[static_cast<size_t>(i--)];
        } else {
            items[static_cast<size_t>(k--)] = p.event;
            --j;
        }
    }
    // Every insert at or before the end moves a cursor at the end along.
    if (!cursorOnListed && cursor >= listed) cursor += queued;
    readCursor = static_cast<int32_t>(std::min<int64_t>(cursor, INT32_MAX));

    pending_.clear();
    latestQueued_.reset();
}

void InsertQueue::destroyAll(MevPool& pool) {
    for (const Pending& p : pending_) pool.destroy(p.event);
    pending_.clear();
    latestQueued_.reset();
}

}  // namespace qz
