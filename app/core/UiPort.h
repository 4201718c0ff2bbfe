#pragma once

#include <string>

namespace kantibo {

// What the logic asks of the windows. The logic never touches a widget: it
// calls this interface, which the main program's windows implement and the
// tests replace with a recorder. New needs are added as virtual functions
// with a harmless default so existing implementations keep building.
class UiPort {
public:
    virtual ~UiPort() = default;

    // A message box with an OK button and the application's title.
    virtual void ShowMessage(const std::string& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const std::string& /*text*/) { return false; }
};

}  // namespace kantibo
