/*
 * Collection keeps its (key, item) pairs in entries_ in the order they were added, and index_ maps
 * each key to its position there; every change keeps the two containers in step.
 */
#include "foundation/Collection.h"

#include "foundation/RuntimeError.h"

namespace kantibo {

void Collection::Add(const std::string& item, const std::string& key) {
    // The duplicate check runs before either container changes, so a rejected Add leaves both as
    // they were.
    if (index_.contains(key)) throw RuntimeError(kErrKeyExists);
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, item);
}

const std::string& Collection::Item(const std::string& key) const {
    auto found = index_.find(key);
    if (found == index_.end()) throw RuntimeError(kErrInvalidCall);
    return entries_[found->second].second;
}

void Collection::Remove(const std::string& key) {
    auto found = index_.find(key);
    if (found == index_.end()) throw RuntimeError(kErrInvalidCall);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found->second));
    // Erasing shifts every later entry down one place, so index_ is rebuilt from scratch rather
    // than patched.
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

}  // namespace kantibo
