/*
 * Finds the program folder from the environment and does plain string work on paths: joining with
 * forward slashes, and splitting at the last slash or backslash.
 */
#include "foundation/ProgramFolder.h"

#include <algorithm>

#include "system/Environment.h"

namespace kantibo {

std::string ProgramFolder() { return ProgramFolder(ProcessEnvironment()); }

std::string ProgramFolder(const Environment& environment) {
    // An empty KANTIBO_HOME counts as unset. An empty executable folder falls back to the working
    // folder.
    if (auto home = environment.Variable("KANTIBO_HOME"); home && !home->empty()) return *home;
    std::string folder = environment.ExecutableFolder();
    return folder.empty() ? environment.WorkingFolder() : folder;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    std::string a = folder;
    std::string b = name;
    std::replace(a.begin(), a.end(), '\\', '/');
    std::replace(b.begin(), b.end(), '\\', '/');
    // With an empty folder the name comes back as given, leading slashes kept. Otherwise they are
    // stripped, so JoinPath("a", "/b") gives "a/b".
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
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace kantibo
