#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/FileDialogs.h"

namespace kantibo {

// Saving's dialogs on Qt, modal to `owner` (may be null). The confirmation
// asks only once: the save dialog is told not to ask about replacing. The
// save dialogs start in the proposal's own folder and give the proposal's
// own bytes back when it is taken unchanged, whether or not its name is
// UTF-8; a folder that is no UTF-8 is climbed through its real parents,
// and no answer lands in a temporary folder (SaveDialogRun).
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* owner = nullptr) : owner_(owner) {}
    std::optional<std::string> ChooseSaveFile(const std::string& proposedPath) override;
    bool AskOkCancel(const std::string& text) override;
    // The first mounted, writable removable volume (under /media or
    // /run/media), or "".
    std::string RemovableDiskFolder() override;
    // The play list's dialogs (QtFileDialogsFiltered.cpp).
    std::optional<std::string> ChooseSaveFileFiltered(const std::string& startFolder, const std::string& presetName,
                                                     const std::string& filter) override;
    std::optional<std::string> ChooseOpenFile(const std::string& startFolder, const std::string& filter) override;
    std::vector<std::string> ChooseOpenFiles(const std::string& title, const std::string& startFolder,
                                             const std::string& filter) override;
    void SetOwner(QWidget* owner) { owner_ = owner; }

private:
    QPointer<QWidget> owner_;
};

}  // namespace kantibo
