#include "platform/windows/QtMessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/windows/Windows1252.h"

namespace kantibo {

void QtMessageBoxes::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), FromWindows1252(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtMessageBoxes::AskYesNo(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), FromWindows1252(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtMessageBoxes::AskInput(const std::string& title, const std::string& prompt,
                                                    const std::string& defaultText) {
    QInputDialog box(parent_);
    box.setWindowTitle(title.empty() ? QApplication::applicationName() : FromWindows1252(title));
    box.setLabelText(FromWindows1252(prompt));
    box.setTextValue(FromWindows1252(defaultText));
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return ToWindows1252(box.textValue());
}

}  // namespace kantibo
