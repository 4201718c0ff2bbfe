#include "platform/windows/ListViewColumns.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace kantibo {

void AutoSizeColumns(QTreeWidget& list, bool fitHeaders) {
    // The tree view keeps its size hint protected; the item view's is public.
    const QAbstractItemView& view = list;
    for (int c = 0; c < list.columnCount(); ++c) {
        int width = view.sizeHintForColumn(c);
        if (fitHeaders && !list.header()->isHidden()) width = std::max(width, list.header()->sectionSizeHint(c));
        list.setColumnWidth(c, width);
    }
}

}  // namespace kantibo
