#pragma once

// The pan-table editor: the 128 rows of the working pan table MyPan.mpp,
// one program's pan changed at a time (the file is written after every
// answer), another table opened, the table saved under a chosen name.

#include <QWidget>
#include <string>
#include <vector>

#include "mixing/PanTableRows.h"
#include "mixing/windows/MixingWindowServices.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace kantibo {

class frmAutoPanSetup : public QWidget {
    Q_OBJECT

public:
    explicit frmAutoPanSetup(MixingWindowServices services, QWidget* parent = nullptr);

    // Loads the pan table at `path` into the list (a missing file gives an
    // empty list without a message).
    void loadListView(const std::string& path);
    void ListView1_ItemClick(QTreeWidgetItem* item);
    void mnuOpen_Click();
    void mnuSave_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<PanTableRow> Rows() const;
    void SetStatus(const QString& status, const QString& file);

    MixingWindowServices services_;
    QTreeWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* file_ = nullptr;
};

}  // namespace kantibo
