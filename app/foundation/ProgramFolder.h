#pragma once

#include <string>

namespace kantibo {

class Environment;

// The one folder that holds the data files, the options file, the mailbox
// and the temporary files: $KANTIBO_HOME when set, else the folder of the
// running executable. Both instances of the program resolve the same one.
std::string ProgramFolder();
// The same, resolved from the given environment.
std::string ProgramFolder(const Environment& environment);

// Joins a folder and a name with one "/"; a "\" in either becomes "/".
std::string JoinPath(const std::string& folder, const std::string& name);

// The file name after the last "/" (or "\").
std::string FileNameOf(const std::string& path);
// The folder part, ending in "/"; empty for a bare name.
std::string FolderOf(const std::string& path);

}  // namespace kantibo
