#pragma once

#include "foundation/MessagePort.h"

class QWidget;

namespace kantibo {

// Message boxes on Qt: an OK box with no icon, a Yes/No question with the
// exclamation icon and No as the default, and an input box, all with the
// application's title ("Kantibo"). `parent` (may be null) centres them on a
// window.
class QtMessageBoxes : public MessagePort {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    std::optional<std::string> AskInput(const std::string& title, const std::string& prompt,
                                        const std::string& defaultText) override;

    void SetParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* parent_;
};

}  // namespace kantibo
