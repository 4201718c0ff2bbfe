#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kantibo {

// The play list's rows as processing sees them. The main window's play
// list implements it (mainwindow/windows/PlayListRowsView.h).
class PlayListPort {
public:
    virtual ~PlayListPort() = default;

    // The 1-based selected row; nothing when none is selected.
    virtual std::optional<int> SelectedPlayListRow() = 0;
    virtual int PlayListRowCount() = 0;
    // "Hide file details" is checked: the detail cells are left alone.
    virtual bool HideFileDetails() = 0;
    // The detail cells of a row (sub-item k at index k; empty cells are left
    // alone), red when the file has a problem.
    virtual void SetPlayListRowDetails(int row, const std::vector<std::string>& subItems, bool red) = 0;
};

}  // namespace kantibo
