#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/FolderPicker.h"
#include "platform/ProgramFilePicker.h"

namespace kantibo {

// The folder browser on Qt's directory dialog, modal to `owner` (may be null).
class QtFolderPicker : public FolderPicker {
public:
    explicit QtFolderPicker(QWidget* owner = nullptr) : owner_(owner) {}
    std::string BrowseForFolder(const std::string& title, const std::string& startFolder) override;
    void SetOwner(QWidget* owner) { owner_ = owner; }

private:
    QPointer<QWidget> owner_;
};

// The program-file dialog on Qt's file dialog: it lists folders and the
// files the user may execute, whatever their names end in.
class QtProgramFilePicker : public ProgramFilePicker {
public:
    explicit QtProgramFilePicker(QWidget* owner = nullptr) : owner_(owner) {}
    std::string ChooseProgramFile(const std::string& title, const std::string& initialFolder) override;
    void SetOwner(QWidget* owner) { owner_ = owner; }

private:
    QPointer<QWidget> owner_;
};

}  // namespace kantibo
