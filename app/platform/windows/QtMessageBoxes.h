#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "foundation/MessagePort.h"

namespace kantibo {

// Message boxes on Qt: an OK box with no icon or with the exclamation icon,
// a Yes/No question with the exclamation icon and No as the default, and an
// input box, all with the application's title ("Kantibo").
//
// A box belongs to the window that raised it: the modal dialog in front, or
// else the window whose command is running (BoxOwnerScope), or else the
// owner of the box the same command raised before it, or else the active
// window, or else the default window given here (may be null). When the box
// closes, that window is the active one again.
class QtMessageBoxes : public MessagePort {
public:
    explicit QtMessageBoxes(QWidget* defaultOwner = nullptr);
    ~QtMessageBoxes() override;
    QtMessageBoxes(const QtMessageBoxes&) = delete;
    QtMessageBoxes& operator=(const QtMessageBoxes&) = delete;

    void ShowMessage(const std::string& text) override;
    void ShowWarning(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    std::optional<std::string> AskInput(const std::string& title, const std::string& prompt,
                                        const std::string& defaultText) override;

    // The window that owns boxes raised while no window of the program is
    // active.
    void SetParent(QWidget* defaultOwner) { defaultOwner_ = defaultOwner; }
    // The window a box raised now belongs to.
    QWidget* Owner() const;

private:
    void ShowOk(QMessageBox::Icon icon, const QString& text);
    // Remembers the owner of a box that has just closed for the boxes the
    // same command raises next: under a window manager no window may be
    // active in that moment. Forgotten once control is back in the event
    // loop, where the command has ended.
    void Closed(QWidget* owner);

    QWidget* defaultOwner_;
    QPointer<QWidget> followOn_;
    std::unique_ptr<QObject> followOnGuard_;
};

// Names the window whose command is running for as long as the command
// runs: boxes raised meanwhile belong to it. Under a window manager no
// window may be active in the moment after an input box has closed, so the
// active window cannot tell who raised a box. Scopes nest; the innermost
// window still shown wins.
class BoxOwnerScope {
public:
    explicit BoxOwnerScope(QWidget& raiser);
    ~BoxOwnerScope();
    BoxOwnerScope(const BoxOwnerScope&) = delete;
    BoxOwnerScope& operator=(const BoxOwnerScope&) = delete;

    // The shown window of the innermost running command, or null.
    static QWidget* Current();
};

}  // namespace kantibo
