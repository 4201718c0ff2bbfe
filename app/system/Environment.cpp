#include "system/Environment.h"

#include <cstdlib>
#include <filesystem>

namespace kantibo {

std::optional<std::string> ProcessEnvironment::Variable(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string ProcessEnvironment::ExecutableFolder() const {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string ProcessEnvironment::WorkingFolder() const {
    std::error_code error;
    auto folder = std::filesystem::current_path(error);
    return error ? std::string(".") : folder.string();
}

}  // namespace kantibo
