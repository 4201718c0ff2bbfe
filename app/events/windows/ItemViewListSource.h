#pragma once

#include <QPointer>

#include "ListSource.h"

class QAbstractItemView;
class QHeaderView;

namespace kantibo {

// A model-based list view (the event list, the lyric grid) as the list-view
// printer reads it: rows in the order shown, columns in their own order,
// header texts from the model and widths from the header's sections.
class ItemViewListSource : public orvik::ListSource {
public:
    ItemViewListSource(QAbstractItemView& view, QHeaderView& header) : view_(&view), header_(&header) {}

    QString TypeName() const override { return "ListView"; }
    int View() const override { return orvik::kReportView; }
    int64_t RowCount() const override;
    int CellCount(int64_t row) const override;
    QString CellText(int64_t row, int column) const override;
    int ColumnCount() const override;
    QString HeaderText(int column) const override;
    double HeaderWidthTwips(int column) const override;
    double FontSizePoints() const override;

private:
    QPointer<QAbstractItemView> view_;
    QPointer<QHeaderView> header_;
};

}  // namespace kantibo
