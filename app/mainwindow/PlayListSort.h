#pragma once

#include <string>

#include "foundation/TypedSort.h"
#include "playback/PlayList.h"

namespace kantibo {

// A click on the header of column `column` (0 for the first column, k for
// sub-item k): flips the list's one sort direction, makes the column the
// sort column, switches sorting on and puts the rows in order of the
// column's keys (a cell that is no number or date gets the empty key, which
// comes first in ascending order). Rows with equal keys keep their order.
// Texts are left as they were.
void SortPlayListByColumn(PlayList& list, int column, ColumnSortKind kind, const CellReaders& readers);

}  // namespace kantibo
