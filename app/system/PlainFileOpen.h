#pragma once

#include <string>
#include <sys/stat.h>

namespace kantibo {

// Opens `path` with `flags` without waiting: a pipe would otherwise hold the
// open, or the read after it, until some other process comes to its other
// end, and a terminal would become ours. Only a plain file is kept, and its
// descriptor then waits again for its reads and writes; `info` describes it.
// Returns -1 with errno set when the open or the look at what it opened
// fails, and -1 with `notPlain` set when the path names no plain file.
int OpenPlainFile(const std::string& path, int flags, struct stat& info, bool& notPlain);

}  // namespace kantibo
