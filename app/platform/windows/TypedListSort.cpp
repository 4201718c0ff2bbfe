/*
 * Sorts a tree widget's top-level rows by one column's typed key, and wires header clicks to that
 * sort. A column's sort kind comes from a tag kept in its header item's data. SortListRows reads
 * the column's cells and gets an index order from TypedSortOrder. It then takes the item objects
 * out and adds them back in that order. TypedListSort keeps the click state that Resort reuses to
 * sort again.
 */
#include "platform/windows/TypedListSort.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <vector>

#include "platform/windows/LocaleCellReaders.h"

namespace kantibo {
namespace {

// The header data role the tags live under; SetColumnTag and ColumnTag must both use it.
constexpr int kTagRole = Qt::UserRole + 40;

}  // namespace

void SetColumnTag(QTreeWidget& list, int column, const QString& tag) {
    list.headerItem()->setData(column, kTagRole, tag);
}

QString ColumnTag(const QTreeWidget& list, int column) { return list.headerItem()->data(column, kTagRole).toString(); }

void SortListRows(QTreeWidget& list, int column, bool descending, const CellReaders& readers) {
    const int count = list.topLevelItemCount();
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) cells.push_back(list.topLevelItem(i)->text(column).toStdString());
    const ColumnSortKind kind = SortKindForTag(ColumnTag(list, column).toStdString());
    // order[k] is the index of the row that goes to place k.
    const std::vector<size_t> order = TypedSortOrder(cells, kind, readers, descending);

    // Both are kept before the rows are taken out, so the selection and the current row can be set
    // again on the same item objects afterwards.
    QTreeWidgetItem* current = list.currentItem();
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) items.push_back(list.topLevelItem(i));
    // Taking the rows from the end keeps every remaining index pointing at the item it meant.
    for (int i = count - 1; i >= 0; --i) list.takeTopLevelItem(i);
    QList<QTreeWidgetItem*> ordered;
    for (size_t place : order) ordered.append(items[place]);
    list.addTopLevelItems(ordered);
    for (QTreeWidgetItem* item : selected) item->setSelected(true);
    // NoUpdate makes the row current without changing the selection just restored.
    if (current) list.setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
}

TypedListSort::TypedListSort(QTreeWidget& list) : QObject(&list), list_(list) {
    list.header()->setSectionsClickable(true);
    connect(list.header(), &QHeaderView::sectionClicked, this, &TypedListSort::ColumnClicked);
}

void TypedListSort::ColumnClicked(int column) {
    // A sort that cannot finish leaves the rows as they were; the list is
    // always shown again and the pointer put back.
    const QCursor previous = list_.cursor();
    list_.setCursor(Qt::WaitCursor);
    list_.setUpdatesEnabled(false);
    try {
        const bool descending = state_.Click(column);
        SortListRows(list_, column, descending, LocaleCellReaders());
    } catch (const std::exception&) {
    }
    list_.setUpdatesEnabled(true);
    list_.setCursor(previous);
}

void TypedListSort::Resort() {
    if (!state_.sorting || state_.column >= list_.columnCount()) return;
    SortListRows(list_, state_.column, state_.Descending(), LocaleCellReaders());
}

}  // namespace kantibo
