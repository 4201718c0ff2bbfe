#pragma once

#include <string>
#include <vector>

#include "foundation/MessagePort.h"

namespace kantibo {

// A second start of the program while one runs in the same program folder:
// the file named on the command line goes to the running instance through
// the mailbox, and this instance ends. With no file it says "Kantibo is
// already running."; with several files it hands none over. Returns true
// when a file was handed over.
bool HandOffToRunningInstance(MessagePort& ui, const std::string& programFolder, const std::vector<std::string>& arguments);

}  // namespace kantibo
