#pragma once

#include <string>
#include <vector>

#include "foundation/MessagePort.h"

namespace kantibo {

inline constexpr const char* kLineBreakInName =
    "The file's name holds a line break, so it cannot be handed to the running Kantibo. "
    "Please rename the file, or open it from the running Kantibo.";
inline constexpr const char* kHandOffFailed = "The file could not be handed to the running Kantibo.";

// A second start of the program while one runs in the same program folder:
// the file named on the command line, as the shell passed it, goes to the
// running instance through the mailbox, and this instance ends. A relative
// name is made whole against this instance's working folder, since the
// running one works elsewhere; only then does that folder's name count.
// With no file it says "Kantibo is already running."; with several files, a
// name holding a line break, or a mailbox it cannot write it says why and
// hands none over. Returns true when a file was handed over.
bool HandOffToRunningInstance(MessagePort& ui, const std::string& programFolder, const std::string& workingFolder,
                              const std::vector<std::string>& arguments);

// The whole run of a second start: the hand-off above, and the status the
// process ends with, 0 when a file was handed over and 1 when none was
// (none named included), so a caller sees that nothing reached the running
// instance.
int RunSecondStart(MessagePort& ui, const std::string& programFolder, const std::string& workingFolder,
                   const std::vector<std::string>& arguments);

}  // namespace kantibo
