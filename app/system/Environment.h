#pragma once

// What the program learns from the process it runs in: environment
// variables and where its executable lies. Behind an interface so the
// program folder can be resolved with a fake in tests.

#include <optional>
#include <string>

namespace kantibo {

class Environment {
public:
    virtual ~Environment() = default;
    // The variable's value; nothing when it is not set.
    virtual std::optional<std::string> Variable(const std::string& name) const = 0;
    // The folder of the running executable; empty when it cannot be told.
    virtual std::string ExecutableFolder() const = 0;
    // The process's working folder.
    virtual std::string WorkingFolder() const = 0;
};

// The environment of this process.
class ProcessEnvironment : public Environment {
public:
    std::optional<std::string> Variable(const std::string& name) const override;
    std::string ExecutableFolder() const override;
    std::string WorkingFolder() const override;
};

}  // namespace kantibo
