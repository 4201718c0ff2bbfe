/*
 * Locates the program's folder and splits or joins path text. ProgramFolder tries a non-empty
 * KANTIBO_HOME, then the running executable's folder, then the current directory; the path helpers
 * accept both slash kinds.
 */
#include "core/ProgramFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace kantibo {

std::string ProgramFolder() {
    if (const char* home = std::getenv("KANTIBO_HOME"); home && *home) return home;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path().string();
    return exe.parent_path().string();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    std::string a = folder;
    std::string b = name;
    std::replace(a.begin(), a.end(), '\\', '/');
    std::replace(b.begin(), b.end(), '\\', '/');
    if (a.empty()) return b;
    while (!b.empty() && b.front() == '/') b.erase(b.begin());
    if (a.back() != '/') a += '/';
    return a + b;
}

std::string FileNameOf(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    // The folder keeps its trailing slash: "x/y.mid" gives "x/", and a bare name gives an empty
    // string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace kantibo
