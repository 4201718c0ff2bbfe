#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MessagePort.h"

namespace kantibo::test {

// Keeps every message the logic shows (those with the exclamation icon
// apart); answers Yes/No questions and input
// boxes from queues of prepared answers (No, and Cancel, when empty).
class RecordingMessages : public MessagePort {
public:
    struct InputRequest {
        std::string title, prompt, defaultText;
    };

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty()) return false;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> AskInput(const std::string& title, const std::string& prompt,
                                        const std::string& defaultText) override {
        inputs.push_back({title, prompt, defaultText});
        if (inputAnswers.empty()) return std::nullopt;
        std::optional<std::string> answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }

    std::vector<std::string> messages;
    std::vector<std::string> warnings;
    std::vector<std::string> questions;
    std::deque<bool> answers;
    std::vector<InputRequest> inputs;
    std::deque<std::optional<std::string>> inputAnswers;
};

}  // namespace kantibo::test
