#pragma once

#include <QString>

class QTreeWidget;
class QWidget;

namespace kantibo {

// A report list in the style of the views: no root decoration, full-row
// selection, the selection kept visible when the list loses the focus.
QTreeWidget* MakeReportList(QWidget* parent, const char* objectName, const QString& toolTip);

}  // namespace kantibo
