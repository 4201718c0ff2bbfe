#pragma once

#include <QWidget>

#include "styles/windows/StyleWindowServices.h"

class QTreeWidget;

namespace kantibo {

inline constexpr const char* kMfdViewName = "frmMfdView";

// "Music Finder Database items": one row per music finder record of the
// loaded style, built when the window loads.
class frmMfdView : public QWidget {
    Q_OBJECT
public:
    explicit frmMfdView(StyleWindowServices services, QWidget* parent = nullptr);
    void Form_Load();

public slots:
    void cmdClose_Click();
    void mnuPrint_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    StyleWindowServices services_;
    QTreeWidget* listView1_ = nullptr;
    bool closed_ = false;
};

}  // namespace kantibo
