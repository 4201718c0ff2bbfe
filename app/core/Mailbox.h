#pragma once

#include <string>
#include <vector>

namespace kantibo {

inline constexpr const char* kMailboxFileName = "file_mail_box.txt";

// True when the path holds a carriage return or a line feed (names may on
// this system): it would not reach the running instance as one line.
bool HoldsLineBreak(const std::string& path);

// A second instance hands its file to the running one: the path as given,
// as one line appended to the mailbox in the program folder (a mailbox that
// holds no line break or starts with an empty line is replaced). Appends are
// single writes, so two instances handing over at once both land.
// A symbolic link at the mailbox's name is never written through, nor is a
// second name of a file (a hard link): the name is removed and a plain
// mailbox made in its place.
// Returns false when the mailbox could not be written (it is a folder or a
// pipe, for one), and for a path holding a line break, which is never
// written: it would arrive as other paths, or end the reading before
// another instance's file.
bool HandOffToMailbox(const std::string& programFolder, const std::string& path);

// The running instance's poll: takes the mailbox over by renaming it first,
// so a hand-off arriving meanwhile starts a new mailbox instead of being
// lost, then reads the paths up to the first empty line and deletes it.
// A mailbox that is no plain file (a pipe would hold the read for good), a
// symbolic link (whatever it leads to) or a second name of a file (a hard
// link) is never read: it gives no paths, and its name is removed where
// that deletes nothing of the user's (a link of either kind, a pipe, an
// empty folder), so hand-offs either arrive or fail at it.
// Something an earlier poll left at the taken name is cleared or stepped
// around, and a mailbox it took but never read gives its paths first.
std::vector<std::string> TakeMailbox(const std::string& programFolder);

}  // namespace kantibo
