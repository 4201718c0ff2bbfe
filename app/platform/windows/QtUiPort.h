#pragma once

#include "core/UiPort.h"

class QWidget;

namespace kantibo {

// Message boxes on Qt: an OK box with no icon and a Yes/No question with the
// exclamation icon and No as the default, both with the application's title
// ("Kantibo"). `parent` (may be null) centres them on a window.
class QtUiPort : public UiPort {
public:
    explicit QtUiPort(QWidget* parent = nullptr) : parent_(parent) {}

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;

    void SetParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* parent_;
};

}  // namespace kantibo
