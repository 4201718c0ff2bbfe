#include "platform/windows/ReportList.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

#include "foundation/FormPosition.h"

namespace kantibo {

namespace {

// Rows are selected whole, so the cell under the click means nothing to the
// user: scrolling to it would only carry the first column out of sight.
class FirstColumnKeepingList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    void scrollTo(const QModelIndex& index, ScrollHint hint) override {
        QTreeWidget::scrollTo(index.siblingAtColumn(0), hint);
    }
};

}  // namespace

int Px(int twips) { return twips / kTwipsPerPixel; }

QTreeWidget* MakeReportList(QWidget* parent, const char* objectName, const QString& toolTip, RowScroll scroll) {
    QTreeWidget* list =
        scroll == RowScroll::KeepFirstColumn ? new FirstColumnKeepingList(parent) : new QTreeWidget(parent);
    list->setObjectName(objectName);
    list->setToolTip(toolTip);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->header()->setStretchLastSection(false);
    // The selection stays visible when the list loses the focus.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(palette);
    return list;
}

void SetReportColumns(QTreeWidget& list, const std::vector<ReportColumn>& columns) {
    list.clear();
    list.setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    for (const ReportColumn& column : columns) titles << column.title;
    list.setHeaderLabels(titles);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const ReportColumn& column = columns[static_cast<size_t>(i)];
        // The design widths were made for a narrower face: a caption is never cut.
        list.setColumnWidth(i, std::max(Px(column.widthTwips), list.header()->sectionSizeHint(i)));
        list.headerItem()->setTextAlignment(i, column.alignment | Qt::AlignVCenter);
    }
}

}  // namespace kantibo
