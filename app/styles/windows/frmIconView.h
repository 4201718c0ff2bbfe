#pragma once

#include <functional>
#include <vector>

#include "styles/StyleIcons.h"
#include "styles/windows/ReloadingView.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QStatusBar;

namespace kantibo {

inline constexpr const char* kIconViewName = "frmIconView";

// "Kantibo Icon Selection": every icon of the icon list with its
// description; find by text, pick at random or click, and "Ok" makes the
// icon in hand the current file's icon (it reaches the file name at the
// next save).
class frmIconView : public ReloadingView {
    Q_OBJECT
public:
    explicit frmIconView(StyleWindowServices services, QWidget* parent = nullptr);
    void Form_Load() override;
    // The random numbers of "Select at Random" (0 <= r < 1); seeded from the clock by default.
    void SetRandomSource(std::function<double()> random) { random_ = std::move(random); }

public slots:
    void cmdFindItem_Click();
    void cmdFindNext_Click();
    void cmdRandom_Click();
    void ListView1_ItemClick(QListWidgetItem* item);
    void cmdOk_Click();
    void cmdClose_Click();


private:
    enum class Mark { Cleared, Found, Picked };
    QListWidgetItem* Item(int index) const;  // 1-based
    void SetMark(QListWidgetItem* item, Mark mark);
    void ClearMarks();
    void Find(int from);
    void Select(int index, Mark mark);

    std::vector<IconChoice> items_;
    QListWidget* listView1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLabel* lblIconID_ = nullptr;
    QStatusBar* statusBar1_ = nullptr;
    int lastFoundIndex_ = 0;
    int nextSearchIndex_ = 0;
    std::function<double()> random_;
};

}  // namespace kantibo
