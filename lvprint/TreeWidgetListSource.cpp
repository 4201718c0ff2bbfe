#include "TreeWidgetListSource.h"

#include <QHeaderView>

namespace orvik {

int64_t TreeWidgetListSource::RowCount() const { return list_ ? list_->topLevelItemCount() : 0; }

int TreeWidgetListSource::CellCount(int64_t row) const {
    const QTreeWidgetItem* item = list_ ? list_->topLevelItem(static_cast<int>(row)) : nullptr;
    return item ? item->columnCount() : 0;
}

QString TreeWidgetListSource::CellText(int64_t row, int column) const {
    const QTreeWidgetItem* item = list_ ? list_->topLevelItem(static_cast<int>(row)) : nullptr;
    return item ? item->text(column) : QString();
}

int TreeWidgetListSource::ColumnCount() const { return list_ ? list_->columnCount() : 0; }

QString TreeWidgetListSource::HeaderText(int column) const {
    return list_ && list_->headerItem() ? list_->headerItem()->text(column) : QString();
}

double TreeWidgetListSource::HeaderWidthTwips(int column) const {
    return list_ ? list_->header()->sectionSize(column) * kTwipsPerPixel : 0.0;
}

double TreeWidgetListSource::FontSizePoints() const {
    if (!list_) return 0.0;
    const QFont font = list_->font();
    if (font.pointSizeF() > 0) return font.pointSizeF();
    // A pixel-sized font: pixels at 15 twips each, 20 twips a point.
    return font.pixelSize() * kTwipsPerPixel / 20.0;
}

}  // namespace orvik
