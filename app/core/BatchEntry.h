#pragma once

#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// The processing pass of one play-list entry during a batch run: Entry's
// twin without dialogs or labels, on OriginalImage as read for CurrentFile
// with IsStyle and IsPad set. It converts the voices (write pass), adds
// missing bank selects and volume levels, rates the volumes, completes a
// style's one-touch settings from DefaultOts.sty when the model uses them,
// and runs the automatic options; it adds no pan events and no XG System On.
// "failed" for what loading refuses (ReadsAsOneWholeFile, damaged one-touch
// settings), when the write pass or a rebuild fails, or after an unexpected
// error (reported with the label "batchEntry"); "" when the image is ready
// to save.
std::string batchEntry(KantiboModule1& m, UiPort& ui, const std::string& programFolder);

}  // namespace kantibo
