#include "mainwindow/windows/PlayListRowsView.h"

#include <QAction>

#include "mainwindow/windows/frmKantibo.h"

namespace kantibo {

std::optional<int> PlayListRowsView::SelectedPlayListRow() {
    auto selected = window_.playList().Selected();
    if (!selected) return std::nullopt;
    return static_cast<int>(*selected) + 1;
}

int PlayListRowsView::PlayListRowCount() { return static_cast<int>(window_.playList().Count()); }

bool PlayListRowsView::HideFileDetails() { return window_.mnuHideFileDetails_->isChecked(); }

void PlayListRowsView::SetPlayListRowDetails(int row, const std::vector<std::string>& subItems, bool red) {
    PlayList& list = window_.playList();
    if (row < 1 || static_cast<size_t>(row) > list.Count()) return;
    PlayListRow updated = list.Row(static_cast<size_t>(row - 1));
    for (size_t k = 1; k < subItems.size() && k <= static_cast<size_t>(kPlayListSubItemCount); ++k)
        if (!subItems[k].empty()) updated.SubItem(static_cast<int>(k)).text = subItems[k];
    updated.SubItem(kSubFileName).colour = red ? std::optional<uint32_t>(kPlayListRed) : std::nullopt;
    list.SetRow(static_cast<size_t>(row - 1), std::move(updated));
}

}  // namespace kantibo
