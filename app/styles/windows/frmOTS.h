#pragma once

#include <QWidget>
#include <functional>

#include "styles/windows/StyleWindowServices.h"

class QLabel;
class QListWidget;
class QTreeWidget;

namespace kantibo {

inline constexpr const char* kOtsChooserName = "frmOTS";

// "Add One Touch Settings": the style files of the one-touch-settings source
// folder; a double click copies the chosen style's one-touch settings into
// the loaded style and lists its parts.
class frmOTS : public QWidget {
    Q_OBJECT
public:
    // `browseFolder` presses the options window's "Browse" button, which
    // may change OtsSource.
    frmOTS(StyleWindowServices services, std::function<void()> browseFolder, QWidget* parent = nullptr);
    void Form_Load();

public slots:
    void cmdBrowse_Click();
    void List1_DblClick();
    void CmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ListFolder(bool fallBackToProgramFolder);

    StyleWindowServices services_;
    std::function<void()> browseFolder_;
    QLabel* lblCurrentFolder_ = nullptr;
    QListWidget* list1_ = nullptr;
    QTreeWidget* listView1_ = nullptr;
    bool closed_ = false;
};

}  // namespace kantibo
