#pragma once

#include <string>

namespace kantibo {

// The system's open dialog set up to choose a program file (an executable)
// to run later. Tests use a fake.
class ProgramFilePicker {
public:
    virtual ~ProgramFilePicker() = default;

    // The chosen file's full path, or "" when the user cancels.
    virtual std::string ChooseProgramFile(const std::string& title, const std::string& initialFolder) = 0;
};

}  // namespace kantibo
