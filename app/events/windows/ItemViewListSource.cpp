/*
 * Reads a list from a Qt item view for a consumer that needs rows, cells, headers, widths and a
 * font size. Every text comes from the view's model as display text. With no view or no model,
 * every count is 0 and every text is empty.
 */
#include "events/windows/ItemViewListSource.h"

#include <QAbstractItemView>
#include <QHeaderView>

#include "foundation/FormPosition.h"

namespace kantibo {

int64_t ItemViewListSource::RowCount() const { return view_ && view_->model() ? view_->model()->rowCount() : 0; }

// Every row reports the model's full column count, whatever row is asked.
int ItemViewListSource::CellCount(int64_t) const { return ColumnCount(); }

QString ItemViewListSource::CellText(int64_t row, int column) const {
    if (!view_ || !view_->model()) return {};
    return view_->model()->index(static_cast<int>(row), column).data(Qt::DisplayRole).toString();
}

int ItemViewListSource::ColumnCount() const { return view_ && view_->model() ? view_->model()->columnCount() : 0; }

QString ItemViewListSource::HeaderText(int column) const {
    if (!view_ || !view_->model()) return {};
    return view_->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

double ItemViewListSource::HeaderWidthTwips(int column) const {
    // Uses the header's current pixel width for the section, converted at kTwipsPerPixel.
    return header_ ? header_->sectionSize(column) * kTwipsPerPixel : 0.0;
}

double ItemViewListSource::FontSizePoints() const {
    if (!view_) return 0.0;
    const QFont font = view_->font();
    if (font.pointSizeF() > 0) return font.pointSizeF();
    // Fonts set in pixels report no point size, so the pixel size is turned into twips and divided
    // by 20, the number of twips in a point.
    return font.pixelSize() * kTwipsPerPixel / 20.0;
}

}  // namespace kantibo
