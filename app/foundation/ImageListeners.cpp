/*
 * Stores listeners under ever-rising ids, so the map's order is the order they were added.
 */
#include "foundation/ImageListeners.h"

#include <vector>

namespace kantibo {

int ImageListeners::Add(Listener listener) {
    listeners_.emplace(next_, std::move(listener));
    return next_++;
}

void ImageListeners::Remove(int id) { listeners_.erase(id); }

void ImageListeners::Tell() const {
    // Taking the ids first means a listener that erases entries cannot break the walk, and
    // listeners added meanwhile are not in it.
    std::vector<int> ids;
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
        const auto found = listeners_.find(id);
        if (found == listeners_.end()) continue;
        const Listener listener = found->second;  // a copy: the listener may remove itself
        if (listener) listener();
    }
}

}  // namespace kantibo
