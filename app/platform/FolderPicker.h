#pragma once

#include <string>

namespace kantibo {

// The system's folder browser: the user picks a folder, starting at a given
// one. Windows supply it (modal to the window that asks); tests use a fake.
class FolderPicker {
public:
    virtual ~FolderPicker() = default;

    // The full path of the chosen folder, or "" when the user cancels. The
    // start folder is not checked: one that does not exist opens wherever
    // the system's browser opens then.
    virtual std::string BrowseForFolder(const std::string& title, const std::string& startFolder) = 0;
};

}  // namespace kantibo
