#pragma once

// Note ons waiting for their note off (the reader, the copier and the
// paste). A note off ends the oldest open note of its channel and key, so
// overlapping notes on one key end in the order they began; never one that
// begins after it.

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Mev.h"

namespace qz {

class NotePairing {
public:
    // Opens a note under its channel member and key.
    void open(Mev* note);
    // The oldest open note of the channel and key that has begun by `time`,
    // taken out; null if none. (A note of a later track may have been
    // opened at a later time than an off of an earlier one.)
    Mev* close(int32_t channel, int32_t key, int32_t time);
    bool empty() const { return openCount_ == 0; }
    // Every note still open, oldest first per key.
    std::vector<Mev*> openNotes() const;
    void clear();

private:
    struct Queue {
        std::vector<Mev*> notes;
        size_t head = 0;
        bool listed = false;  // in used_
    };
    Queue* queueFor(int32_t channel, int32_t key, bool create);

    static constexpr int32_t kKeys = 128;
    std::array<Queue, 16 * kKeys> queues_{};
    std::map<std::pair<int32_t, int32_t>, Queue> unusualChannels_;
    std::vector<Queue*> used_;
    size_t openCount_ = 0;
};

}  // namespace qz
