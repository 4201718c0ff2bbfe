#pragma once

#include "foundation/MessagePort.h"

class QWidget;

namespace kantibo {

// Message boxes on Qt: an OK box with no icon, a Yes/No question with the
// exclamation icon and No as the default, and an input box, all with the
// application's title ("Kantibo").
//
// A box belongs to the window that raised it: the modal dialog in front, or
// else the active window, or else the default window given here (may be
// null). When the box closes, that window is the active one again.
class QtMessageBoxes : public MessagePort {
public:
    explicit QtMessageBoxes(QWidget* defaultOwner = nullptr) : defaultOwner_(defaultOwner) {}

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    std::optional<std::string> AskInput(const std::string& title, const std::string& prompt,
                                        const std::string& defaultText) override;

    // The window that owns boxes raised while no window of the program is
    // active.
    void SetParent(QWidget* defaultOwner) { defaultOwner_ = defaultOwner; }
    // The window a box raised now belongs to.
    QWidget* Owner() const;

private:
    QWidget* defaultOwner_;
};

}  // namespace kantibo
