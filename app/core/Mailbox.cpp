#include "core/Mailbox.h"

#include <cstdio>

#include "foundation/ProgramFolder.h"
#include "system/LockedFile.h"

namespace kantibo {

bool HoldsLineBreak(const std::string& path) { return path.find_first_of("\r\n") != std::string::npos; }

bool HandOffToMailbox(const std::string& programFolder, const std::string& path) {
    if (HoldsLineBreak(path)) return false;
    std::string mailbox = JoinPath(programFolder, kMailboxFileName);
    std::string line = path + "\r\n";
    auto file = LockedFile::OpenForAppend(mailbox);
    if (!file) return false;
    std::string current = file->ReadAll();
    bool holdsLines = current.find("\r\n") != std::string::npos && current.rfind("\r\n", 0) != 0;
    if (!current.empty() && !holdsLines && !file->Truncate()) return false;
    return file->Append(line);
}

std::vector<std::string> TakeMailbox(const std::string& programFolder) {
    std::string mailbox = JoinPath(programFolder, kMailboxFileName);
    std::string taken = mailbox + ".reading";
    if (std::rename(mailbox.c_str(), taken.c_str()) != 0) return {};
    // A hand-off that opened the mailbox before the rename finishes its
    // write before this lock is granted.
    std::string text;
    if (auto file = LockedFile::OpenForReading(taken)) text = file->ReadAll();
    std::remove(taken.c_str());
    std::vector<std::string> paths;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // only complete lines count
        std::string path = text.substr(start, end - start);
        if (!path.empty() && path.back() == '\r') path.pop_back();
        if (path.empty()) break;
        paths.push_back(path);
        start = end + 1;
    }
    return paths;
}

}  // namespace kantibo
