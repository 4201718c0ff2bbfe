#pragma once

class QTreeWidget;

namespace kantibo {

// Sizes every column of a list view to its cells; with `fitHeaders` each
// column is also wide enough for its caption. A list without columns is
// left as it is.
void AutoSizeColumns(QTreeWidget& list, bool fitHeaders);

}  // namespace kantibo
