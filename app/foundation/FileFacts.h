#pragma once

// Setting back what one file and the passes over it leave in the state
// record, so that the next pass depends on its file, the model and the
// options only.

#include "foundation/ModuleState.h"

namespace kantibo {

// The CASM section tables as they stand before any record was read.
void ClearSectionTables(StyleState& style);

// Sets every fact that a file and the passes over it leave in the record
// back to its value at program start: the passes only ever set some of them
// (XgOnFound, BankSelectMissing, VolumesAdded) and keep others from pass to
// pass (the channels' banks and programs, the CASM tables). Kept: the images
// (a pass copies OriginalImage), the options, the catalogues and choices,
// the player and window state, the correction flags (each pass clears them
// in its own way), the one-touch-settings source, the icon of the current
// file and the voice view's chosen voice. The read pass's tables are
// emptied in place and keep their room for the next pass.
void ClearFileFactsForPass(KantiboModule1& m);

}  // namespace kantibo
