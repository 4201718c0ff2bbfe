/*
 * Keeps one queue of open notes per channel and key. open appends a note to the back of its queue,
 * close takes the oldest note that has begun by the given time, and used_ records which queues
 * hold notes so that openNotes and clear visit only those. Channels 0 to 15 index a fixed array of
 * 16 × 128 queues; any other channel goes to a map keyed by channel and key.
 */
#include "NotePairing.h"

#include <algorithm>

namespace qz {

NotePairing::Queue* NotePairing::queueFor(int32_t channel, int32_t key, bool create) {
    // Channel 3, key 60 lands at 3 * 128 + 60 = 444.
    if (channel >= 0 && channel < 16) return &queues_[static_cast<size_t>(channel * kKeys + key)];
    auto found = unusualChannels_.find({channel, key});
    if (found != unusualChannels_.end()) return &found->second;
    return create ? &unusualChannels_[{channel, key}] : nullptr;
}

void NotePairing::open(Mev* note) {
    Queue* queue = queueFor(note->channel, note->key(), true);
    if (!queue->listed) {
        queue->listed = true;
        used_.push_back(queue);
    }
    queue->notes.push_back(note);
    ++openCount_;
}

Mev* NotePairing::close(int32_t channel, int32_t key, int32_t time) {
    Queue* queue = queueFor(channel, key & 0x7F, false);
    if (!queue) return nullptr;
    auto& notes = queue->notes;
    // The search starts at head, past the notes already taken. A queued note that begins later
    // than the off is passed over, so an earlier note behind it can still be matched.
    const auto begun = std::find_if(notes.begin() + static_cast<std::ptrdiff_t>(queue->head), notes.end(),
                                    [time](const Mev* note) { return note->time <= time; });
    if (begun == notes.end()) return nullptr;
    Mev* note = *begun;
    // Taking the front note only moves head. Once head reaches the end, the vector is emptied so
    // that it does not keep growing.
    if (begun == notes.begin() + static_cast<std::ptrdiff_t>(queue->head)) {
        ++queue->head;
    } else {
        notes.erase(begun);
    }
    if (queue->head == notes.size()) {
        notes.clear();
        queue->head = 0;
    }
    --openCount_;
    return note;
}

std::vector<Mev*> NotePairing::openNotes() const {
    std::vector<Mev*> notes;
    notes.reserve(openCount_);
    for (const Queue* queue : used_)
        for (size_t i = queue->head; i < queue->notes.size(); ++i) notes.push_back(queue->notes[i]);
    return notes;
}

void NotePairing::clear() {
    for (Queue* queue : used_) {
        queue->notes.clear();
        queue->head = 0;
        queue->listed = false;
    }
    used_.clear();
    unusualChannels_.clear();
    openCount_ = 0;
}

}  // namespace qz
