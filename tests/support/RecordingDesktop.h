#pragma once

#include <string>
#include <vector>

#include "platform/DesktopServices.h"
#include "platform/ProcessRunner.h"

namespace kantibo::test {

// Keeps every document and link handed to the desktop; `takes` is the
// desktop's answer.
class RecordingDesktop : public DesktopServices {
public:
    bool OpenDocument(const std::string& path) override {
        documents.push_back(path);
        return takes;
    }
    bool OpenLink(const std::string& url) override {
        links.push_back(url);
        return takes;
    }
    bool takes = true;
    std::vector<std::string> documents;
    std::vector<std::string> links;
};

// Answers every run with `outcome` and keeps the program and its arguments.
class FakeProcessRunner : public ProcessRunner {
public:
    struct Run {
        std::string program;
        std::vector<std::string> arguments;
    };
    ProcessOutcome RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override {
        runs.push_back({program, arguments});
        return outcome;
    }
    ProcessOutcome outcome;
    std::vector<Run> runs;
};

}  // namespace kantibo::test
