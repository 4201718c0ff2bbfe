#pragma once

#include <optional>
#include <string>

namespace kantibo {

// What saving asks of the system besides the file itself: the save dialog,
// the replace question and the removable disk that stands for the floppy
// drive. Windows supply it (modal to the main window); tests use a fake.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // The save dialog, proposing `proposedPath` (its folder and name). The
    // chosen full path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseSaveFile(const std::string& proposedPath) = 0;

    // A message box with OK and Cancel and the warning icon; true for OK.
    virtual bool AskOkCancel(const std::string& text) = 0;

    // The folder of the removable disk that "save to floppy" writes to, or
    // "" when no such disk is there.
    virtual std::string RemovableDiskFolder() = 0;
};

}  // namespace kantibo
