#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/UiPort.h"

namespace kantibo::test {

// Keeps every message the logic shows; answers Yes/No questions from a
// queue of prepared answers (No when the queue is empty).
class RecordingUiPort : public UiPort {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty()) return false;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<bool> answers;
};

}  // namespace kantibo::test
