#include "mainwindow/PlayListSort.h"

namespace kantibo {

void SortPlayListByColumn(PlayList& list, int column, ColumnSortKind kind, const CellReaders& readers) {
    PlayListSortState& state = list.SortState();
    state.direction = (state.direction + 1) % 2;
    state.column = column;
    state.sorting = true;

    std::vector<std::string> cells;
    cells.reserve(list.Count());
    for (const auto& row : list.Rows()) cells.push_back(row.ColumnText(column));
    list.Reorder(TypedSortOrder(cells, kind, readers, state.direction == 1));
}

}  // namespace kantibo
