#pragma once

#include <optional>
#include <string>
#include <vector>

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

    // Filters are written as pairs of a description and its patterns, each
    // followed by "|", the patterns separated by ";" ("PlayList Files
    // (*.plx)|*plx|"); patterns match regardless of case.

    // The save dialog with a filter, starting in `startFolder` (the system's
    // choice when empty) with `presetName` proposed. Nothing when cancelled.
    virtual std::optional<std::string> ChooseSaveFileFiltered(const std::string& /*startFolder*/,
                                                             const std::string& /*presetName*/,
                                                             const std::string& /*filter*/) {
        return std::nullopt;
    }
    // The open dialog for one file. Nothing when cancelled.
    virtual std::optional<std::string> ChooseOpenFile(const std::string& /*startFolder*/,
                                                      const std::string& /*filter*/) {
        return std::nullopt;
    }
    // The open dialog for one or more files of one folder, titled `title`:
    // their full paths in the dialog's order; empty when cancelled.
    virtual std::vector<std::string> ChooseOpenFiles(const std::string& /*title*/, const std::string& /*startFolder*/,
                                                     const std::string& /*filter*/) {
        return {};
    }
};

}  // namespace kantibo
