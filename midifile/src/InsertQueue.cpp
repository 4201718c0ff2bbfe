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
    const size_t listed = items.size();
    const size_t queued = pending_.size();

    std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return a.event->time != b.event->time ? a.event->time < b.event->time : a.rank < b.rank;
    });
    // How many listed events stand before each queued one: those of an
    // earlier time, and those of its own time when it goes after them.
    std::vector<size_t> before(queued);
    for (size_t j = 0; j < queued; ++j) {
        const Pending& p = pending_[j];
        const auto earlier = [](const Mev* e, int32_t t) { return e->time < t; };
        const auto later = [](int32_t t, const Mev* e) { return t < e->time; };
        const auto at = p.rank < 0 ? std::lower_bound(items.begin(), items.end(), p.event->time, earlier)
                                   : std::upper_bound(items.begin(), items.end(), p.event->time, later);
        before[j] = static_cast<size_t>(at - items.begin());
    }
    items.resize(listed + queued);  // the last step that may throw

    // From the back: each run of listed events moves up, in one block, by the
    // number of queued events that land before it.
    size_t end = listed;
    for (size_t j = queued; j-- > 0;) {
        const size_t from = before[j];
        std::move_backward(items.begin() + static_cast<std::ptrdiff_t>(from),
                           items.begin() + static_cast<std::ptrdiff_t>(end),
                           items.begin() + static_cast<std::ptrdiff_t>(end + j + 1));
        items[from + j] = pending_[j].event;
        end = from;
    }

    // The cursor stays on its listed event, which moved up by the queued
    // events before it; a cursor at the end moves along with every insert.
    if (readCursor >= 0) {
        const auto cursor = static_cast<size_t>(readCursor);
        const size_t landedBefore =
            cursor < listed ? static_cast<size_t>(std::upper_bound(before.begin(), before.end(), cursor) - before.begin())
                            : queued;
        readCursor = static_cast<int32_t>(std::min<size_t>(cursor + landedBefore, INT32_MAX));
    }

    pending_.clear();
    latestQueued_.reset();
}

void InsertQueue::destroyAll(MevPool& pool) {
    for (const Pending& p : pending_) pool.destroy(p.event);
    pending_.clear();
    latestQueued_.reset();
}

}  // namespace qz
