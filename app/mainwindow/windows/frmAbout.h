#pragma once

#include <QDialog>
#include <string>

#include "foundation/MessagePort.h"
#include "mainwindow/ProgramVersion.h"

class QLabel;
class QPushButton;

namespace kantibo {

// The about box: the program's title and version, a notice naming the maker
// and a contact address, Close and System Info. Shown without being modal.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(MessagePort& messages, const std::string& contactAddress, ProgramVersion version,
             QWidget* parent = nullptr);

    // This system has no system-information program to start: the user is
    // told so.
    void StartSysInfo();

public slots:
    void cmdOk_Click();
    void cmdSysInfo_Click();

private:
    MessagePort& messages_;
};

inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";

}  // namespace kantibo
