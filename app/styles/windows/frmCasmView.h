#pragma once

#include <QWidget>

#include "styles/CasmViewRows.h"
#include "styles/windows/StyleWindowServices.h"

class QTreeWidget;

namespace kantibo {

inline constexpr const char* kCasmViewName = "frmCasmView";

// "CasmView": every setting of the style's CASM chunk, parameter and
// setting, with the section groups as headings; "Find Section" jumps to
// the group of a section.
class frmCasmView : public QWidget {
    Q_OBJECT
public:
    explicit frmCasmView(StyleWindowServices services, QWidget* parent = nullptr);
    void Form_Load();

public slots:
    void optFindSection_Click(int index);
    void cmdClose_Click();
    void mnuPrint_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    StyleWindowServices services_;
    QTreeWidget* listView1_ = nullptr;
    std::vector<CasmViewRow> rows_;
    bool closed_ = false;
};

// The captions of the section finder's options, top to bottom.
inline constexpr std::array<const char*, 14> kFindSectionCaptions{
    "Main A",     "Main B",     "Main C",  "Main D",  "Fill In AA", "Fill In BB", "Fill In CC",
    "Fill In DD", "Intro A",    "Intro B", "Intro C", "Ending A",   "Ending B",   "Ending C",
};

}  // namespace kantibo
