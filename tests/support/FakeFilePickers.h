#pragma once

#include <string>
#include <vector>

#include "platform/FolderPicker.h"
#include "platform/ProgramFilePicker.h"

namespace kantibo::test {

// One call of a picker: the title and the folder it was opened at.
struct PickerCall {
    std::string title;
    std::string folder;
};

// Answers with a prepared path ("" = the user cancels) and keeps each call.
class FakeFolderPicker : public FolderPicker {
public:
    std::string BrowseForFolder(const std::string& title, const std::string& startFolder) override {
        calls.push_back({title, startFolder});
        return answer;
    }
    std::string answer;
    std::vector<PickerCall> calls;
};

class FakeProgramFilePicker : public ProgramFilePicker {
public:
    std::string ChooseProgramFile(const std::string& title, const std::string& initialFolder) override {
        calls.push_back({title, initialFolder});
        return answer;
    }
    std::string answer;
    std::vector<PickerCall> calls;
};

}  // namespace kantibo::test
