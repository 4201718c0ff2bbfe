#pragma once

// Events added by the insert family wait here and join the event list in one
// merge when anything else next looks at the list (every export but the
// inserts settles first). One insert into the middle of a vector moves half
// of it; building or extending a large file event by event that way costs
// the square of its size, a merge costs one pass.
//
// The merge gives exactly the list that inserting one by one gives. A sorted
// insert only decides where an event goes among the events of its own time:
// after all of them (the tie rule false, or an event not earlier than the
// list's last one, which is appended whatever the rule), or before all of
// them. So among equal times the result is: the "before" events in reverse
// order of insertion, the events already listed, the "after" events in order
// of insertion. The read cursor stays on the event it pointed at, as each
// single insert would have kept it.

#include <cstdint>
#include <optional>
#include <vector>

#include "Mev.h"
#include "MevPool.h"
#include "Mev_Array.h"

namespace qz {

class InsertQueue {
public:
    bool empty() const { return pending_.empty(); }
    size_t size() const { return pending_.size(); }

    // Room for `extra` more, so that queueing them cannot fail.
    void reserve(size_t extra);

    // Queues the event where a sorted insert with the tie rule `first` would
    // put it now into `list` (the settled list, which must not change until
    // the next settle).
    void add(Mev* event, bool first, const Mev_Array& list);
    // Queues the event before every event of its time, the last one too.
    void addBeforeItsTime(Mev* event);

    // Merges the queued events into the list and moves the read cursor with
    // the event it points at. Nothing changes when memory runs out.
    void settle(Mev_Array& list, int32_t& readCursor);

    // Destroys the queued events (the file object goes).
    void destroyAll(MevPool& pool);

private:
    struct Pending {
        Mev* event;
        int64_t rank;  // < 0: before its time's listed events, in reverse; > 0: after, in order
    };
    void queue(Mev* event, bool before);

    std::vector<Pending> pending_;
    int64_t inserted_ = 0;
    std::optional<int32_t> latestQueued_;
};

}  // namespace qz
