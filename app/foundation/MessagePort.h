#pragma once

#include <optional>
#include <string>

namespace kantibo {

// Message boxes and questions, with the application's title. The windows
// implement it with Qt dialogs (platform/windows/QtMessageBoxes.h); tests
// record the calls and answer from prepared replies.
class MessagePort {
public:
    virtual ~MessagePort() = default;

    // A message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A message box with the exclamation icon and an OK button.
    virtual void ShowWarning(const std::string& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // An input box: a title, a prompt and the text it starts with; the text
    // the user confirmed with OK, or nothing on Cancel.
    virtual std::optional<std::string> AskInput(const std::string& title, const std::string& prompt,
                                                const std::string& defaultText) = 0;
};

}  // namespace kantibo
