#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace kantibo::test {

// What a modal box was when it came up, read from the box itself: the
// window it belongs to and the window the window system keeps it above.
struct SeenBox {
    bool seen = false;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QPointer<QWidget> parent;
    QPointer<QWindow> transientParent;
    QPixmap picture;
};

// Watches for the next modal box (a message box or an input box) while a
// call that raises one waits for it, notes what it was, grabs it, and then
// hands it to `answer` (which closes it, or does anything else the test
// needs while the box is up).
class ModalBoxWatcher : public QObject {
public:
    explicit ModalBoxWatcher(std::function<void(QDialog&)> answer) : answer_(std::move(answer)) {
        connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::Look);
        timer_.start(10);
    }

    const SeenBox& Seen() const { return seen_; }

    // Closes a box with its accepting button: OK, Yes, or OK of an input box.
    static void Accept(QDialog& box) {
        if (auto* message = qobject_cast<QMessageBox*>(&box)) {
            QAbstractButton* button = message->button(QMessageBox::Yes);
            (button ? button : message->button(QMessageBox::Ok))->click();
        } else {
            box.accept();
        }
    }

private:
    void Look() {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !(qobject_cast<QMessageBox*>(box) || qobject_cast<QInputDialog*>(box)))
            return;
        timer_.stop();
        seen_.seen = true;
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            seen_.text = message->text();
            seen_.icon = message->icon();
        }
        if (auto* input = qobject_cast<QInputDialog*>(box)) seen_.text = input->labelText();
        seen_.parent = box->parentWidget();
        seen_.transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        seen_.picture = box->grab();
        answer_(*box);
    }

    std::function<void(QDialog&)> answer_;
    QTimer timer_;
    SeenBox seen_;
};

}  // namespace kantibo::test
