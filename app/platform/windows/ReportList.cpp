#include "platform/windows/ReportList.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace kantibo {

QTreeWidget* MakeReportList(QWidget* parent, const char* objectName, const QString& toolTip) {
    auto* list = new QTreeWidget(parent);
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

}  // namespace kantibo
