/*
 * A Qt table model over a fixed vector of event rows. order_ is a permutation that maps each shown
 * row to its index in rows_. Cell goes through it and EventRowCell writes the text only when
 * asked, so data, sorting and any caller of Cell all see the shown order. Reset installs new rows
 * with the identity order, and SortByColumn replaces only the permutation.
 */
#include "events/windows/EventListModel.h"

#include <numeric>


namespace kantibo {

// Indexed by column number in data and headerData, so its order must match the column numbers
// EventRowCell uses.
const EventListModel::Column EventListModel::kColumns[kEventListColumns] = {
    {"ID", 700, Qt::AlignLeft, "NUMBER"},          {"Delay", 500, Qt::AlignRight, "NUMBER"},
    {"Measures", 1600, Qt::AlignHCenter, ""},      {"Ch", 500, Qt::AlignHCenter, "NUMBER"},
    {"Type", 1400, Qt::AlignHCenter, ""},          {"Command", 7500, Qt::AlignLeft, ""},
};

EventListModel::EventListModel(std::vector<EventRow> rows, QObject* parent) : QAbstractTableModel(parent) {
    Reset(std::move(rows));
}

void EventListModel::Reset(std::vector<EventRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // The identity permutation 0, 1, 2 … shows the rows in the order they were given; it is
    // rebuilt on every Reset.
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), size_t{0});
    endResetModel();
}

int EventListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EventListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kEventListColumns; }

std::string EventListModel::Cell(size_t row, int column) const { return EventRowCell(rows_[order_[row]], column); }

QVariant EventListModel::data(const QModelIndex& index, int role) const {
    // Rows at or past the row count give an empty variant, so a stale index from the view reads
    // nothing.
    if (!index.isValid() || static_cast<size_t>(index.row()) >= rows_.size()) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(Cell(static_cast<size_t>(index.row()), index.column()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(kColumns[index.column()].alignment | Qt::AlignVCenter);
    return {};
}

QVariant EventListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kEventListColumns) return {};
    if (role == Qt::DisplayRole) return QString(kColumns[section].header);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(kColumns[section].alignment | Qt::AlignVCenter);
    return {};
}

void EventListModel::SortByColumn(int column, ColumnSortKind kind, const CellReaders& readers, bool descending) {
    std::vector<std::string> cells;
    cells.reserve(rows_.size());
    // The keys are read in the current shown order, so positions in the sort result are shown
    // positions, not indices into rows_.
    for (size_t row = 0; row < rows_.size(); ++row) cells.push_back(Cell(row, column));
    const std::vector<size_t> shownOrder = TypedSortOrder(cells, kind, readers, descending);
    std::vector<size_t> order;
    order.reserve(order_.size());
    // Composes the two orders. For example, with order_ [2,0,1] and shownOrder [1,2,0], the new
    // order is [order_[1], order_[2], order_[0]] = [0,1,2]. Because equal keys keep their shown
    // order, an earlier sort stays as the tie-break.
    for (size_t shown : shownOrder) order.push_back(order_[shown]);
    // A model reset around the swap makes attached views re-read every row, since every shown row
    // may now map elsewhere.
    beginResetModel();
    order_ = std::move(order);
    endResetModel();
}

}  // namespace kantibo
