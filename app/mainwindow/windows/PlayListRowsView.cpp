/*
 * Adapts the main window's PlayList model to the port that processing uses. Row keys become
 * indices through the model, and numbers shown to the user start at 1. Detail updates copy a row,
 * change it and store it back with SetRow, so the model reports the change.
 */
#include "mainwindow/windows/PlayListRowsView.h"

#include <QAction>

#include "mainwindow/windows/frmKantibo.h"

namespace kantibo {

std::optional<PlayListRowKey> PlayListRowsView::SelectedPlayListRow() {
    const PlayList& list = window_.playList();
    const auto selected = list.Selected();
    if (!selected) return std::nullopt;
    return list.KeyOf(*selected);
}

std::optional<int> PlayListRowsView::PlayListRowNumber(PlayListRowKey row) {
    const auto index = window_.playList().IndexOf(row);
    if (!index) return std::nullopt;
    // Indices start at 0 and row numbers at 1, so index 4 gives row number 5.
    return static_cast<int>(*index) + 1;
}

int PlayListRowsView::PlayListRowCount() { return static_cast<int>(window_.playList().Count()); }

bool PlayListRowsView::HideFileDetails() { return window_.mnuHideFileDetails_->isChecked(); }

void PlayListRowsView::SetPlayListRowDetails(PlayListRowKey row, const std::vector<std::string>& subItems, bool red) {
    PlayList& list = window_.playList();
    const auto index = list.IndexOf(row);
    if (!index) return;
    PlayListRow updated = list.Row(*index);
    // Sub-item 0 is skipped and empty strings keep the old text; {"", "", "3:10"} changes only
    // sub-item 2.
    for (size_t k = 1; k < subItems.size() && k <= static_cast<size_t>(kPlayListSubItemCount); ++k)
        if (!subItems[k].empty()) updated.SubItem(static_cast<int>(k)).text = subItems[k];
    updated.SubItem(kSubFileName).colour = red ? std::optional<uint32_t>(kPlayListRed) : std::nullopt;
    list.SetRow(*index, std::move(updated));
}

}  // namespace kantibo
