#pragma once

// Whether a file may be written where it is, looked at before anything is
// written: a writer that finds out only half way may leave things behind.

#include <optional>
#include <string>

namespace kantibo {

// Whether the user may put a new file at `path` by renaming one over it,
// with a lock file beside it: a file there is a plain file the user may
// write, and its folder lets the user make files in it (so does the folder
// of the file a link leads to). For a missing file, the nearest folder on
// the way that is there lets the user make the rest.
bool MayReplaceFile(const std::string& path);

// The nearest place on the way to `path` that is there but no folder (a
// plain file where a folder should be, say); nothing when there is none.
std::optional<std::string> NoFolderOnTheWay(const std::string& path);

}  // namespace kantibo
