#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

// One drop on the play list: its running entry number and whether rows are
// written without details. The folder walk updates both.
struct DropState {
    int32_t rowCounter = 0;
    bool hideDetails = false;
};

// Files and folders dropped on the play list, in the order they came
// (`items` is nothing when the drop carried no list of files). Every file
// found takes the next entry number, also one the play list refuses, so
// numbers can skip; a folder is walked with its subfolders, its own files
// first, without following symbolic links to folders (so a link back up
// the tree cannot loop). At 100 items or more with details shown the user
// is asked whether to hide them; "Yes" checks "&Hide File Details". When
// the player is idle afterwards the first entry is loaded. A folder that
// cannot be read ends the walk of that dropped item; the drop goes on.
void DropOnPlayList(KantiboModule1& m, CommandContext& ctx, const std::optional<std::vector<std::string>>& items);

// The walk of one folder (its files, then each subfolder), numbering and
// adding rows. Hidden files (names starting with ".") are passed over;
// hidden folders are walked.
void writeDirectoryFiles(KantiboModule1& m, CommandContext& ctx, const std::string& folder, DropState& state);

// The names of a folder's plain files, and of its subfolders that are no
// symbolic links, each in name order.
std::vector<std::string> GetFiles(const std::string& folder);
std::vector<std::string> GetDirectories(const std::string& folder);

}  // namespace kantibo
