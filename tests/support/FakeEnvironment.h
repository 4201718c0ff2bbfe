#pragma once

#include <map>
#include <optional>
#include <string>

#include "system/Environment.h"

namespace kantibo::test {

// An environment of the test's making: variables, the executable's folder
// and the working folder.
class FakeEnvironment : public Environment {
public:
    std::optional<std::string> Variable(const std::string& name) const override {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    }
    std::string ExecutableFolder() const override { return executableFolder; }
    std::string WorkingFolder() const override { return workingFolder; }

    std::map<std::string, std::string> variables;
    std::string executableFolder = "/opt/kantibo";
    std::string workingFolder = "/home/user";
};

}  // namespace kantibo::test
