#pragma once

// The tempo view: every tempo event in a list, the tempo map per measure,
// and the change of one tempo or of all of them.

#include <QWidget>

#include "mixing/windows/MixingWindowServices.h"

class QChartView;
class QTreeWidget;
class QTreeWidgetItem;

namespace kantibo {

class frmTempoView : public QWidget {
    Q_OBJECT

public:
    explicit frmTempoView(MixingWindowServices services, QWidget* parent = nullptr);

    void ListView1_ItemClick(QTreeWidgetItem* item);
    void cmdChangeAll_Click();
    // Builds the list and the map again from the tables.
    void Build();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MixingWindowServices services_;
    QTreeWidget* list_ = nullptr;
    QChartView* chart_ = nullptr;
};

}  // namespace kantibo
