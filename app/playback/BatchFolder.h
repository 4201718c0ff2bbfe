#pragma once

// The batch output folder as the batch dialog chooses, makes and checks it.
// BatchFolder is the option itself, so a folder chosen in the dialog is
// remembered even when the dialog is cancelled.

#include <optional>
#include <string>

#include "foundation/ModuleState.h"

namespace kantibo {

inline constexpr const char* kPickOtherThanRoot = "Pick some other folder besides the root folder";
inline constexpr const char* kSelectOutputFolder = "Please select an output folder";

// True when the path names an existing folder; never raises.
bool DirExists(const std::string& path);

// Creates the folder and every missing parent. An empty or relative path
// (it would land wherever the program runs) fails; never raises.
bool CreateFolder(const std::string& path);

// A filesystem root ("/", "C:\") would fill the top of a disk with outputs.
bool IsRootFolder(const std::string& path);

// On loading the dialog: a remembered folder that no longer exists is
// forgotten. Returns the label's text.
std::string BatchFolderOnLoad(Options& options);

// The picker's answer: "" (cancelled) changes nothing, a root is refused
// with its message, any other folder becomes BatchFolder. Returns the
// message to show, or nothing.
std::optional<std::string> ChooseBatchFolder(Options& options, const std::string& picked);

// Make Folder with the input box's answer: empty does nothing; an existing
// folder, a root, or a failed creation is refused with its message; a made
// folder becomes BatchFolder ("Created folder " and the path).
std::optional<std::string> MakeBatchFolder(Options& options, const std::string& answer);

// Why Process may not run with this folder, or nothing when it may: no
// folder chosen, one that no longer exists or is no folder, or a root.
std::optional<std::string> OutputFolderRefusal(const std::string& folder);

}  // namespace kantibo
