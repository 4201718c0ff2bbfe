#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/PlayListPort.h"
#include "foundation/TypedSort.h"

namespace kantibo {

// Sub-items of a play-list row, numbered as the columns after the first.
inline constexpr int kPlayListSubItemCount = 11;
enum PlayListSubItem : int {
    kSubFileName = 1,
    kSubFolder = 2,
    kSubSize = 3,
    kSubDate = 4,
    kSubTempo = 5,
    kSubTimeSignature = 6,
    kSubKey = 7,
    kSubCopyright = 8,
    kSubMegaVoices = 9,
    kSubFormat = 10,
    kSubVariations = 11,
};

// Colour of a failed entry's name (the program's red, 0xBBGGRR).
inline constexpr uint32_t kPlayListRed = 255;

struct PlayListCell {
    std::string text;
    bool bold = false;
    std::optional<uint32_t> colour;  // 0xBBGGRR; none = the list's own colour
    bool operator==(const PlayListCell&) const = default;
};

// One entry of the play list: its number text ("000" form) and eleven
// sub-items (file name, folder ending in "/", size, date, tempo, time
// signature, key, copyright, Mega Voices, format, variations).
struct PlayListRow {
    std::string text;
    bool bold = false;
    bool checked = false;
    std::array<PlayListCell, kPlayListSubItemCount> subItems;
    // What the last batch run did with the entry: why it was not saved, or
    // where it was saved. The list shows it as the name's tool tip.
    std::string note;

    // Sub-item k, 1 .. 11.
    PlayListCell& SubItem(int k) { return subItems.at(static_cast<size_t>(k - 1)); }
    const PlayListCell& SubItem(int k) const { return subItems.at(static_cast<size_t>(k - 1)); }
    // The text of column k: the row's own text for 0, else sub-item k.
    const std::string& ColumnText(int k) const { return k < 1 ? text : SubItem(k).text; }
    // The entry's path: its folder followed by its file name.
    std::string Path() const { return SubItem(kSubFolder).text + SubItem(kSubFileName).text; }
    bool operator==(const PlayListRow&) const = default;
};

// The list's one sort state (foundation/TypedSort.h).
using PlayListSortState = ListSortState;

// Told about every change so a view can follow the model.
class PlayListObserver {
public:
    virtual ~PlayListObserver() = default;
    virtual void RowsInserted(size_t first, size_t count) = 0;
    virtual void RowsRemoved(size_t first, size_t count) = 0;
    virtual void RowChanged(size_t index) = 0;
    // The rows were put in another order or replaced wholesale.
    virtual void RowsReset() = 0;
    virtual void SelectionChanged() = 0;
};

// The play list as the logic sees it: rows in display order, indexed from
// 0 (PlayListIndex n is row n - 1), a selected row, check boxes and the
// sort state. The main window's list view shows it and reports the user's
// clicks and check marks back.
class PlayList {
public:
    size_t Count() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }
    const PlayListRow& Row(size_t index) const { return rows_.at(index); }
    const std::vector<PlayListRow>& Rows() const { return rows_; }

    void Append(PlayListRow row);
    void Insert(size_t index, PlayListRow row);
    void Remove(size_t index);
    void Clear();
    void SetRow(size_t index, PlayListRow row);
    void SetChecked(size_t index, bool checked);
    void SetBold(size_t index, bool bold);

    // The key of the row at `index`: it stays with the row through inserts,
    // removals and sorting, and a new row never gets a key given before.
    PlayListRowKey KeyOf(size_t index) const { return keys_.at(index); }
    // Where the row with `key` is now; nothing once it has left the list.
    std::optional<size_t> IndexOf(PlayListRowKey key) const;

    // The selected row, if any.
    std::optional<size_t> Selected() const { return selected_; }
    void Select(std::optional<size_t> index);

    // Puts the rows in a new order: order[i] is the old index of the row
    // that goes to place i; it must be a permutation of 0 .. Count() - 1.
    // The selection follows its row.
    void Reorder(const std::vector<size_t>& order);

    PlayListSortState& SortState() { return sort_; }
    const PlayListSortState& SortState() const { return sort_; }

    // One observer at a time (the main window's list view); null detaches.
    void SetObserver(PlayListObserver* observer) { observer_ = observer; }

private:
    std::vector<PlayListRow> rows_;
    std::vector<PlayListRowKey> keys_;  // keys_[i] is the key of rows_[i]
    uint64_t nextKey_ = 1;
    std::optional<size_t> selected_;
    PlayListSortState sort_;
    PlayListObserver* observer_ = nullptr;
};

// The entry number as a row shows it: at least three digits ("007", "1234").
std::string PlayListNumberText(int number);

}  // namespace kantibo
