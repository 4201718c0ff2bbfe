#include "platform/windows/QtUiPort.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/windows/Windows1252.h"

namespace kantibo {

void QtUiPort::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), FromWindows1252(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtUiPort::AskYesNo(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), FromWindows1252(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace kantibo
