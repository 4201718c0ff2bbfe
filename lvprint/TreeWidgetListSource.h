#pragma once

#include <QPointer>
#include <QTreeWidget>
#include <memory>

#include "ListSource.h"

namespace orvik {

// The program's list views are QTreeWidgets in report view. Column widths
// are given in twips at a fixed 15 twips per pixel, never the screen's DPI,
// so a printout does not depend on the display. The adapter outlives its
// widget safely: a destroyed list reads as an empty one.
class TreeWidgetListSource : public ListSource {
public:
    static constexpr double kTwipsPerPixel = 15.0;

    explicit TreeWidgetListSource(QTreeWidget& list) : list_(&list) {}
    static std::shared_ptr<ListSource> Of(QTreeWidget& list) { return std::make_shared<TreeWidgetListSource>(list); }

    QString TypeName() const override { return "ListView"; }
    int View() const override { return kReportView; }
    int64_t RowCount() const override;
    int CellCount(int64_t row) const override;
    QString CellText(int64_t row, int column) const override;
    int ColumnCount() const override;
    QString HeaderText(int column) const override;
    double HeaderWidthTwips(int column) const override;
    double FontSizePoints() const override;

private:
    QPointer<QTreeWidget> list_;
};

}  // namespace orvik
