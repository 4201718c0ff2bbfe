#pragma once

// The batch run: every entry of the play list read, converted to one track,
// processed for the chosen model and voice mode without any dialog, and
// saved into the batch output folder (BatchFolder).

#include <string>

#include "core/foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

// Walks the play list once from the first row: rows with an empty or red
// name, audio rows and, when `checkedOnly`, unchecked rows are passed over.
// A saved row gets its name shown bold, a row that could not be read,
// converted, processed or saved gets it in red; either mark selects the
// row. A format-1 file the library cannot convert, and a song the saver
// fails on, end the run. Expects BatchRunning set; holds the user-interface
// thread for its whole length, repainting the main window between rows.
void ProcessBatch(KantiboModule1& m, CommandContext& ctx, bool checkedOnly);

// What the batch dialog's Process runs: stops playback (the saver refuses
// to save while playing), sets BatchRunning, runs ProcessBatch, clears
// BatchRunning and puts the document loaded before the run back (images,
// file names, tables, correction flags), so it stays the loaded file,
// consistent with the file the player has open. Ends with the status "Batch
// process is finished".
void RunBatch(KantiboModule1& m, CommandContext& ctx, bool checkedOnly);

}  // namespace kantibo
