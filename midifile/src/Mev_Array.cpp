#include "Mev_Array.h"

#include <algorithm>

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
    // The list is sorted, so the spec's walk over neighbouring pairs lands
    // on the lower (first) or upper (after) bound of the item's time.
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

void Mev_Array::mergeSortedRuns(const std::vector<size_t>& runStarts) {
    std::vector<size_t> bounds;
    for (size_t start : runStarts)
        if (start < items_.size() && (bounds.empty() || start > bounds.back())) bounds.push_back(start);
    if (bounds.empty() || bounds.front() != 0) bounds.insert(bounds.begin(), 0);
    bounds.push_back(items_.size());
    if (bounds.size() <= 2) return;

    // Bottom-up pairwise merges: log(tracks) passes over the list. std::merge
    // takes from the first range on ties, which keeps track order.
    std::vector<Mev*> buffer(items_.size());
    std::vector<Mev*>* from = &items_;
    std::vector<Mev*>* to = &buffer;
    while (bounds.size() > 2) {
        std::vector<size_t> merged{0};
        for (size_t i = 0; i + 1 < bounds.size(); i += 2) {
            const size_t a = bounds[i];
            const size_t b = bounds[i + 1];
            const size_t c = i + 2 < bounds.size() ? bounds[i + 2] : b;
            std::merge(from->begin() + static_cast<std::ptrdiff_t>(a), from->begin() + static_cast<std::ptrdiff_t>(b),
                       from->begin() + static_cast<std::ptrdiff_t>(b), from->begin() + static_cast<std::ptrdiff_t>(c),
                       to->begin() + static_cast<std::ptrdiff_t>(a), EarlierTime);
            merged.push_back(c);
        }
        if (merged.back() != items_.size()) merged.push_back(items_.size());
        bounds = std::move(merged);
        std::swap(from, to);
    }
    if (from != &items_) items_.swap(buffer);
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
