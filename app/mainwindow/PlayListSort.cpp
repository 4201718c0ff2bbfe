/*
 * Sorts the play list by one column: the header click flips the direction, each row's text in that
 * column is collected, and the rows are put in the typed order.
 */
#include "mainwindow/PlayListSort.h"

namespace kantibo {

void SortPlayListByColumn(PlayList& list, int column, ColumnSortKind kind, const CellReaders& readers) {
    const bool descending = list.SortState().Click(column);

    std::vector<std::string> cells;
    cells.reserve(list.Count());
    for (const auto& row : list.Rows()) cells.push_back(row.ColumnText(column));
    list.Reorder(TypedSortOrder(cells, kind, readers, descending));
}

}  // namespace kantibo
