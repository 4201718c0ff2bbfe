#include "core/Mailbox.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "foundation/ProgramFolder.h"
#include "system/FileAccess.h"
#include "system/LockedFile.h"

namespace kantibo {
namespace {

// A folder holding files at every one of these names is past stepping around.
constexpr int kTakenNames = 8;
// A link that comes back at once after its removal is someone's doing, not
// a leftover: the hand-off stops there.
constexpr int kLinkRemovals = 3;

// The paths up to the first empty line; a line without its line end is
// still being written and does not count.
std::vector<std::string> PathsIn(const std::string& text) {
    std::vector<std::string> paths;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) break;
        std::string path = text.substr(start, end - start);
        if (!path.empty() && path.back() == '\r') path.pop_back();
        if (path.empty()) break;
        paths.push_back(path);
        start = end + 1;
    }
    return paths;
}

// Reads a taken mailbox and deletes it.
std::vector<std::string> ReadTaken(const std::string& taken) {
    // A hand-off that opened the mailbox before the rename finishes its
    // write before this lock is granted.
    // A file with other names is someone's file under a second name: only
    // this name goes, unread.
    std::string text;
    if (auto file = LockedFile::OpenForReading(taken); file && !file->HasOtherNames()) text = file->ReadAll();
    std::remove(taken.c_str());
    return PathsIn(text);
}

// The name to rename the mailbox to while it is read. An earlier poll may
// have left something there: a mailbox it took but never read (the program
// ended in between) is read now, so its hand-offs still arrive; an empty
// folder is removed; a folder holding files is stepped around, since no
// rename can land on it and nothing of it is ours to delete. A link or a
// pipe there is simply replaced by the rename.
std::optional<std::string> FreeTakenName(const std::string& mailbox, std::vector<std::string>& leftOver) {
    for (int n = 0; n < kTakenNames; ++n) {
        const std::string name = mailbox + ".reading" + (n == 0 ? "" : std::to_string(n));
        switch (KindOfPath(name, Links::Keep)) {
            case PathKind::Missing:
            case PathKind::Other:
                return name;
            case PathKind::PlainFile: {
                std::vector<std::string> paths = ReadTaken(name);
                leftOver.insert(leftOver.end(), paths.begin(), paths.end());
                if (KindOfPath(name, Links::Keep) == PathKind::Missing) return name;
                break;
            }
            case PathKind::Folder:
                if (std::remove(name.c_str()) == 0) return name;
                break;
            case PathKind::Unreachable:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace

bool HoldsLineBreak(const std::string& path) { return path.find_first_of("\r\n") != std::string::npos; }

bool HandOffToMailbox(const std::string& programFolder, const std::string& path) {
    if (HoldsLineBreak(path)) return false;
    std::string mailbox = JoinPath(programFolder, kMailboxFileName);
    std::string line = path + "\r\n";
    std::unique_ptr<LockedFile> file;
    // A link at the mailbox's name would carry the hand-off into whatever
    // file it names, and so would a second name of a file (a hard link):
    // the name goes, and a plain mailbox is made in its place.
    for (int attempt = 0; attempt < kLinkRemovals && !file; ++attempt) {
        file = LockedFile::OpenForAppend(mailbox);
        const bool secondName = file && file->HasOtherNames();
        if (file && !secondName) break;
        file.reset();
        if (!(secondName || IsSymbolicLink(mailbox)) || std::remove(mailbox.c_str()) != 0) return false;
    }
    if (!file) return false;
    std::string current = file->ReadAll();
    bool holdsLines = current.find("\r\n") != std::string::npos && current.rfind("\r\n", 0) != 0;
    if (!current.empty() && !holdsLines && !file->Truncate()) return false;
    return file->Append(line);
}

std::vector<std::string> TakeMailbox(const std::string& programFolder) {
    const std::string mailbox = JoinPath(programFolder, kMailboxFileName);
    std::vector<std::string> paths;
    const std::optional<std::string> taken = FreeTakenName(mailbox, paths);
    // Looked at by the name itself: a link is never followed, whatever it
    // leads to, or a file of the user's would be renamed and read.
    switch (KindOfPath(mailbox, Links::Keep)) {
        case PathKind::PlainFile:
            break;
        case PathKind::Folder:
        case PathKind::Other:
            // Never renamed: a pipe would hold the read for good, and a
            // folder would take the taken name away from every later poll.
            // The name goes where it can (a link, a pipe, an empty folder);
            // at a folder holding files hand-offs fail and say so.
            std::remove(mailbox.c_str());
            return paths;
        case PathKind::Missing:
        case PathKind::Unreachable:
            return paths;
    }
    if (!taken || std::rename(mailbox.c_str(), taken->c_str()) != 0) return paths;
    std::vector<std::string> handedOver = ReadTaken(*taken);
    paths.insert(paths.end(), handedOver.begin(), handedOver.end());
    return paths;
}

}  // namespace kantibo
