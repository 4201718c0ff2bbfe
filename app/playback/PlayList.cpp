/*
 * Keeps the play-list rows in a vector beside a parallel vector of keys, plus an optional selected
 * index. Every change keeps the three in step and then tells the observer, if one is set, what
 * changed so the list view can follow.
 */
#include "playback/PlayList.h"

#include <stdexcept>

namespace kantibo {

// Append goes through Insert, so keys, selection and observer are handled in one place.
void PlayList::Append(PlayListRow row) { Insert(rows_.size(), std::move(row)); }

void PlayList::Insert(size_t index, PlayListRow row) {
    if (index > rows_.size()) throw std::out_of_range("PlayList::Insert");
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), std::move(row));
    // Keys come from a counter that only grows, so a removed row's key never matches a later row.
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(index), PlayListRowKey{nextKey_++});
    // The selection stays with its row. With row 2 selected, an insert at 1 or at 2 moves it to 3,
    // while an insert at 3 leaves it at 2.
    if (selected_ && *selected_ >= index) ++*selected_;
    if (observer_) observer_->RowsInserted(index, 1);
}

void PlayList::Remove(size_t index) {
    if (index >= rows_.size()) throw std::out_of_range("PlayList::Remove");
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
    bool selectionChanged = false;
    if (selected_) {
        // Removing the selected row leaves nothing selected; no neighbour takes its place.
        if (*selected_ == index) {
            selected_.reset();
            selectionChanged = true;
        } else if (*selected_ > index) {
            --*selected_;
        }
    }
    if (observer_) {
        observer_->RowsRemoved(index, 1);
        // SelectionChanged is sent only when the selected row itself left. A shifted index still
        // names the same row.
        if (selectionChanged) observer_->SelectionChanged();
    }
}

void PlayList::Clear() {
    rows_.clear();
    keys_.clear();
    selected_.reset();
    // nextKey_ is not reset, so keys stay unique across clears.
    if (observer_) observer_->RowsReset();
}

void PlayList::SetRow(size_t index, PlayListRow row) {
    rows_.at(index) = std::move(row);
    if (observer_) observer_->RowChanged(index);
}

void PlayList::SetChecked(size_t index, bool checked) {
    // An unchanged value returns early and sends no RowChanged; vector::at throws out_of_range for
    // a bad index.
    if (rows_.at(index).checked == checked) return;
    rows_[index].checked = checked;
    if (observer_) observer_->RowChanged(index);
}

void PlayList::SetBold(size_t index, bool bold) {
    if (rows_.at(index).bold == bold) return;
    rows_[index].bold = bold;
    if (observer_) observer_->RowChanged(index);
}

std::optional<size_t> PlayList::IndexOf(PlayListRowKey key) const {
    // Linear search, so a key whose row was removed gives nothing.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return i;
    return std::nullopt;
}

void PlayList::Select(std::optional<size_t> index) {
    if (index && *index >= rows_.size()) throw std::out_of_range("PlayList::Select");
    // Selecting the row already selected sends no notification.
    if (selected_ == index) return;
    selected_ = index;
    if (observer_) observer_->SelectionChanged();
}

void PlayList::Reorder(const std::vector<size_t>& order) {
    if (order.size() != rows_.size()) throw std::invalid_argument("PlayList::Reorder");
    // The permutation is checked in full before anything moves, so a bad order such as {0, 0, 2}
    // throws and leaves the list untouched.
    std::vector<bool> seen(rows_.size(), false);
    for (size_t old : order) {
        if (old >= rows_.size() || seen[old]) throw std::invalid_argument("PlayList::Reorder");
        seen[old] = true;
    }
    std::vector<PlayListRow> reordered;
    std::vector<PlayListRowKey> keys;
    reordered.reserve(rows_.size());
    keys.reserve(rows_.size());
    std::optional<size_t> selected;
    for (size_t place = 0; place < order.size(); ++place) {
        // With order {2, 0, 1} and row 0 selected, the selection moves to place 1.
        if (selected_ && order[place] == *selected_) selected = place;
        reordered.push_back(std::move(rows_[order[place]]));
        keys.push_back(keys_[order[place]]);
    }
    rows_ = std::move(reordered);
    keys_ = std::move(keys);
    selected_ = selected;
    // A single RowsReset replaces any per-row notifications.
    if (observer_) observer_->RowsReset();
}

std::string PlayListNumberText(int number) {
    // -5 gives "005" for the digits, then "-005"; 1234 stays "1234".
    std::string digits = std::to_string(number < 0 ? -number : number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

}  // namespace kantibo
