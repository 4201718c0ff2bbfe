#include "platform/windows/QtMessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <vector>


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
        if (owner_ && owner_->isVisible() && !owner_->isActiveWindow()) {
            owner_->raise();
            owner_->activateWindow();
        }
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

// The windows whose commands are running, innermost last. Commands run on
// the user-interface thread only.
std::vector<QPointer<QWidget>>& RunningCommands() {
    static std::vector<QPointer<QWidget>> raisers;
    return raisers;
}

}  // namespace

BoxOwnerScope::BoxOwnerScope(QWidget& raiser) { RunningCommands().emplace_back(raiser.window()); }

BoxOwnerScope::~BoxOwnerScope() { RunningCommands().pop_back(); }

QWidget* BoxOwnerScope::Current() {
    const auto& raisers = RunningCommands();
    for (auto it = raisers.rbegin(); it != raisers.rend(); ++it)
        if (*it && (*it)->isVisible()) return it->data();
    return nullptr;
}

QtMessageBoxes::QtMessageBoxes(QWidget* defaultOwner)
    : defaultOwner_(defaultOwner), followOnGuard_(std::make_unique<QObject>()) {}

QtMessageBoxes::~QtMessageBoxes() = default;

QWidget* QtMessageBoxes::Owner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* raiser = BoxOwnerScope::Current()) return raiser;
    if (followOn_ && followOn_->isVisible()) return followOn_.data();
    if (QWidget* active = QApplication::activeWindow()) return active;
    return defaultOwner_;
}

void QtMessageBoxes::Closed(QWidget* owner) {
    followOn_ = owner;
    // The guard drops the call when these boxes go first.
    QMetaObject::invokeMethod(
        followOnGuard_.get(),
        [this, closedOwner = QPointer<QWidget>(owner)] {
            if (followOn_ == closedOwner) followOn_ = nullptr;
        },
        Qt::QueuedConnection);
}

void QtMessageBoxes::ShowMessage(const std::string& text) {
    ShowOk(QMessageBox::NoIcon, QString::fromStdString(text));
}

void QtMessageBoxes::ShowWarning(const std::string& text) {
    ShowOk(QMessageBox::Warning, QString::fromStdString(text));
}

void QtMessageBoxes::ShowOk(QMessageBox::Icon icon, const QString& text) {
    OwnedBox owned(Owner());
    QMessageBox* box = owned.Keep(new QMessageBox(icon, QApplication::applicationName(), text,
                                                  QMessageBox::Ok, owned.Owner()));
    box->exec();
    Closed(owned.Owner());
}

bool QtMessageBoxes::AskYesNo(const std::string& text) {
    OwnedBox owned(Owner());
    QMessageBox* box = owned.Keep(new QMessageBox(QMessageBox::Warning, QApplication::applicationName(),
                                                  QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                                                  owned.Owner()));
    box->setDefaultButton(QMessageBox::No);
    const bool yes = box->exec() == QMessageBox::Yes;
    Closed(owned.Owner());
    return yes;
}

std::optional<std::string> QtMessageBoxes::AskInput(const std::string& title, const std::string& prompt,
                                                    const std::string& defaultText) {
    OwnedBox owned(Owner());
    QInputDialog* box = owned.Keep(new QInputDialog(owned.Owner()));
    box->setWindowTitle(title.empty() ? QApplication::applicationName() : QString::fromStdString(title));
    box->setLabelText(QString::fromStdString(prompt));
    box->setTextValue(QString::fromStdString(defaultText));
    const bool accepted = box->exec() == QDialog::Accepted;
    Closed(owned.Owner());
    if (!accepted || !owned.Alive()) return std::nullopt;
    return box->textValue().toStdString();
}

}  // namespace kantibo
