#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kantibo {

// Names one play-list row for as long as it stays in the list, wherever
// rows added, removed or sorted meanwhile move it; no other row ever gets
// its key. A pass holds the row it was started for by its key: a box the
// pass raises lets hand-offs add rows and move the selection.
struct PlayListRowKey {
    uint64_t value = 0;
    bool operator==(const PlayListRowKey&) const = default;
};

// The play list's rows as processing sees them. The main window's play
// list implements it (mainwindow/windows/PlayListRowsView.h).
class PlayListPort {
public:
    virtual ~PlayListPort() = default;

    // The selected row; nothing when none is selected.
    virtual std::optional<PlayListRowKey> SelectedPlayListRow() = 0;
    // The 1-based number the row has now; nothing once it has left the list.
    virtual std::optional<int> PlayListRowNumber(PlayListRowKey row) = 0;
    virtual int PlayListRowCount() = 0;
    // "Hide file details" is checked: the detail cells are left alone.
    virtual bool HideFileDetails() = 0;
    // The detail cells of a row (sub-item k at index k; empty cells are left
    // alone), red when the file has a problem. Nothing happens for a row
    // that has left the list.
    virtual void SetPlayListRowDetails(PlayListRowKey row, const std::vector<std::string>& subItems, bool red) = 0;
};

}  // namespace kantibo
