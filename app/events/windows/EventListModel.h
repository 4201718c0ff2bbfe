#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "foundation/TypedSort.h"
#include "events/EventList.h"

namespace kantibo {

// The rows of the event list for a view: cells are written when shown, so
// the longest song costs no widget per row. The order of the rows is a
// permutation the typed sort rewrites; the rows themselves never move.
class EventListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        const char* header;
        int widthTwips;
        Qt::Alignment alignment;
        const char* tag;
    };
    static const Column kColumns[kEventListColumns];

    explicit EventListModel(std::vector<EventRow> rows, QObject* parent = nullptr);
    // New rows, in the order given.
    void Reset(std::vector<EventRow> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cell of the row shown at `row`, as the logic writes it.
    std::string Cell(size_t row, int column) const;
    // Orders the rows by the column's keys, keeping the order of equal ones.
    void SortByColumn(int column, ColumnSortKind kind, const CellReaders& readers, bool descending);

private:
    std::vector<EventRow> rows_;
    std::vector<size_t> order_;
};

}  // namespace kantibo
