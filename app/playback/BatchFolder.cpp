/*
 * Checks, creates and records the batch output folder. The filesystem calls use their error_code
 * forms, so a failure becomes false rather than an exception. The dialog handlers write
 * Options::BatchFolder themselves and return the message to show; OutputFolderRefusal decides
 * whether processing may start.
 */
#include "playback/BatchFolder.h"

#include <filesystem>
#include <system_error>

namespace kantibo {
namespace {

namespace fs = std::filesystem;

// Only spaces count as blank, so an empty string is blank and a tab is not.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

bool DirExists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CreateFolder(const std::string& path) {
    if (IsBlank(path) || !fs::path(path).is_absolute()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories reports false for a folder that already exists, so success is judged by
    // ec and a fresh DirExists.
    return !ec && DirExists(path);
}

bool IsRootFolder(const std::string& path) {
    // The literal is tested because on POSIX "C:\" has no root directory.
    if (path == "C:\\") return true;
    const fs::path normal = fs::path(path).lexically_normal();
    // Normalizing makes "/tmp/.." become "/", whose relative path is empty, so it counts as a
    // root.
    return normal.has_root_directory() && (normal.relative_path().empty() || normal.relative_path() == ".");
}

std::string BatchFolderOnLoad(Options& options) {
    if (!DirExists(options.BatchFolder)) options.BatchFolder.clear();
    return options.BatchFolder;
}

std::optional<std::string> ChooseBatchFolder(Options& options, const std::string& picked) {
    if (picked.empty()) return std::nullopt;
    if (IsRootFolder(picked)) return kPickOtherThanRoot;
    options.BatchFolder = picked;
    return std::nullopt;
}

std::optional<std::string> MakeBatchFolder(Options& options, const std::string& answer) {
    if (answer.empty()) return std::nullopt;
    // An existing folder is tested first, so "/" gets this message, not the root one.
    if (DirExists(answer)) return "This folder already exists. Use another name.";
    if (IsRootFolder(answer)) return kPickOtherThanRoot;
    if (!CreateFolder(answer)) return "Created folder failed";
    options.BatchFolder = answer;
    return "Created folder " + answer;
}

std::optional<std::string> OutputFolderRefusal(const std::string& folder) {
    if (folder.empty()) return kSelectOutputFolder;
    if (IsRootFolder(folder)) return kPickOtherThanRoot;
    // A folder gone since it was chosen (an unplugged stick) or a file in
    // its place is refused as no folder, before any row is read.
    if (!DirExists(folder)) return kSelectOutputFolder;
    return std::nullopt;
}

}  // namespace kantibo
