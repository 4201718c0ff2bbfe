#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileDialogs.h"

namespace kantibo::test {

// Save dialogs for tests: the dialog answers with `chosenPath` (nothing:
// cancelled), the OK/Cancel question with `answerOk`; both record what they
// were shown.
class FakeFileDialogs : public FileDialogs {
public:
    std::optional<std::string> ChooseSaveFile(const std::string& proposedPath) override {
        proposed.push_back(proposedPath);
        return chosenPath;
    }
    bool AskOkCancel(const std::string& text) override {
        questions.push_back(text);
        return answerOk;
    }
    std::string RemovableDiskFolder() override { return removableFolder; }

    std::optional<std::string> chosenPath;
    bool answerOk = true;
    std::string removableFolder;
    std::vector<std::string> proposed;
    std::vector<std::string> questions;
};

}  // namespace kantibo::test
