#include "platform/windows/QtMessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

#include "platform/windows/Windows1252.h"

namespace kantibo {

namespace {

// A box shown modally over its owner. The owner may go while the box waits
// (a window closed by a timer takes its child windows along), so the box
// lives on the heap and is deleted only if it is still there. A box with a
// parent other than the raising window would hand the focus to that parent
// when it closes and bring it in front of the raising window.
class OwnedBox {
public:
    explicit OwnedBox(QWidget* owner) : owner_(owner) {}
    ~OwnedBox() {
        delete box_.data();
        if (owner_ && owner_->isVisible() && !owner_->isActiveWindow()) owner_->activateWindow();
    }
    OwnedBox(const OwnedBox&) = delete;
    OwnedBox& operator=(const OwnedBox&) = delete;

    QWidget* Owner() const { return owner_.data(); }
    template <typename Box>
    Box* Keep(Box* box) {
        box_ = box;
        return box;
    }
    bool Alive() const { return !box_.isNull(); }

private:
    QPointer<QWidget> owner_;
    QPointer<QDialog> box_;
};

}  // namespace

QWidget* QtMessageBoxes::Owner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return defaultOwner_;
}

void QtMessageBoxes::ShowMessage(const std::string& text) {
    OwnedBox owned(Owner());
    QMessageBox* box = owned.Keep(new QMessageBox(QMessageBox::NoIcon, QApplication::applicationName(),
                                                  FromWindows1252(text), QMessageBox::Ok, owned.Owner()));
    box->exec();
}

bool QtMessageBoxes::AskYesNo(const std::string& text) {
    OwnedBox owned(Owner());
    QMessageBox* box = owned.Keep(new QMessageBox(QMessageBox::Warning, QApplication::applicationName(),
                                                  FromWindows1252(text), QMessageBox::Yes | QMessageBox::No,
                                                  owned.Owner()));
    box->setDefaultButton(QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

std::optional<std::string> QtMessageBoxes::AskInput(const std::string& title, const std::string& prompt,
                                                    const std::string& defaultText) {
    OwnedBox owned(Owner());
    QInputDialog* box = owned.Keep(new QInputDialog(owned.Owner()));
    box->setWindowTitle(title.empty() ? QApplication::applicationName() : FromWindows1252(title));
    box->setLabelText(FromWindows1252(prompt));
    box->setTextValue(FromWindows1252(defaultText));
    if (box->exec() != QDialog::Accepted || !owned.Alive()) return std::nullopt;
    return ToWindows1252(box->textValue());
}

}  // namespace kantibo
