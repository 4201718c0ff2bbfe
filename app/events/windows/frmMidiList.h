#pragma once

#include <QMainWindow>

#include "foundation/ImageListeners.h"
#include "events/windows/EventWindowServices.h"
#include "events/windows/WindowDrag.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QTreeView;

namespace kantibo {

class EventListModel;

// The event list window: every event of the loaded file as one row, with
// the typed column sort, exact and partial search, copying rows to the
// clipboard, the printed lines per page and printing. The list is built
// when the window is made and again when the file is put back (Undo).
class frmMidiList : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMidiList(EventWindowServices services, QWidget* parent = nullptr);
    ~frmMidiList() override;

    void ListView1_ColumnClick(int column);
    void mnuFindExactMatch_Click();
    void mnuFindPartialMatch_Click();
    void mnuFindNextExactMatch_Click();
    void mnuFindNextPartialMatch_Click();
    // Returns the number of rows copied, or -1 on failure.
    int mnuCopy_Click();
    void mnuLinesPerPage_Click();
    void mnuPrint_Click();

    QTreeView* list() const { return listView1_; }
    EventListModel* model() const { return model_; }
    double linesPerPage() const { return linesPerPage_; }
    int findRow() const { return findRow_; }
    // The 1-based shown row that is selected, 0 for none.
    int selectedRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void searchList(const std::string& searchText, int& searchIndex);
    void findPartialMatches(const std::string& searchText, int& searchIndex);
    void SelectRow(int row);
    void AutoSizeColumns();
    void ShowRestoredFile();
    std::string AskFindText();

    EventWindowServices services_;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QTreeView* listView1_ = nullptr;
    EventListModel* model_ = nullptr;
    int sortOrder_ = 1;  // 0 ascending, 1 descending; flips on every click, so the first is ascending
    std::string findText_;
    int findRow_ = 1;
    double linesPerPage_ = 41;
    ImageListening restored_;
};

}  // namespace kantibo
