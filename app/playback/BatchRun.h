#pragma once

// The batch run: every entry of the play list read, converted to one track,
// processed for the chosen model and voice mode without any dialog, and
// saved into the batch output folder (BatchFolder).

#include <optional>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

inline constexpr const char* kOutputFolderHoldsSources =
    "The output folder holds files that the batch would process, and their originals would be replaced. "
    "Please select another output folder.";
inline constexpr const char* kStyleWithoutChunks =
    "Style has no data after its song track and cannot be processed.";

// Walks the play list once from the first row: rows with an empty or red
// name, audio rows and, when `checkedOnly`, unchecked rows are passed over.
// Every other row gets the checks of loading one file and ends either saved,
// its name shown bold, or not saved, its name shown red; either mark selects
// the row, and its note says why it is red or where it was saved. A second
// output of the same name gets a numbered name ("Song (2).mid"), so no file
// the run wrote is replaced. Returns a line for every row that is red or
// was saved under another name. Expects BatchRunning set; holds the
// user-interface thread for its whole length, repainting the main window
// between rows; the main window's labels and the voice view's rows keep
// showing the loaded file.
std::vector<std::string> ProcessBatch(KantiboModule1& m, CommandContext& ctx, bool checkedOnly);

// Why a run with these rows and BatchFolder may not start, or nothing: no
// folder, a folder that is gone or is no folder, a root folder, or the
// folder of a row the run would take, or one holding a row's file under a
// link (its original would be replaced).
std::optional<std::string> BatchRefusal(const KantiboModule1& m, const CommandContext& ctx, bool checkedOnly);

// What the batch dialog's Process runs. A refused folder is shown and
// nothing runs (false). Otherwise it stops playback (the saver refuses to
// save while playing), sets BatchRunning, runs ProcessBatch, clears
// BatchRunning and puts the document loaded before the run back (images,
// file names, tables, correction flags), so it stays the loaded file,
// consistent with the file the player has open. Ends with the status "Batch
// process is finished" and, when some rows were not saved or were saved
// under another name, one message listing them.
bool RunBatch(KantiboModule1& m, CommandContext& ctx, bool checkedOnly);

}  // namespace kantibo
