#pragma once

// The typed column sort of a report list (a QTreeWidget): a column's tag,
// kept on its header item, says how its cells order ("NUMBER", "DATE", or
// text for anything else; see foundation/TypedSort.h). A click on a
// header flips the list's one sort direction and orders the rows by that
// column. Cells keep their texts and data; only the row order changes.

#include <QObject>
#include <QString>

#include "foundation/TypedSort.h"

class QTreeWidget;

namespace kantibo {

// The tag of a column (empty when none was set).
void SetColumnTag(QTreeWidget& list, int column, const QString& tag);
QString ColumnTag(const QTreeWidget& list, int column);

// Puts the rows of the list in the typed order of one column; rows with
// equal keys keep their order. The selection and the current row stay on
// their rows.
void SortListRows(QTreeWidget& list, int column, bool descending, const CellReaders& readers);

// Wires the list's header clicks to the typed sort, reading numbers and
// dates as the user writes them. The sort belongs to the list: the object
// is a child of the list.
class TypedListSort : public QObject {
    Q_OBJECT
public:
    explicit TypedListSort(QTreeWidget& list);

    // What a click on the column's header does.
    void ColumnClicked(int column);
    // Once sorting is on, rows added or changed later are put back into the
    // last typed order (a plain text order would put row 10 before row 2).
    void Resort();

    const ListSortState& State() const { return state_; }

private:
    QTreeWidget& list_;
    ListSortState state_;
};

}  // namespace kantibo
