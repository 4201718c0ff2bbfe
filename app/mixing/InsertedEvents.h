#pragma once

// Start values for channels that play notes but never set their volume or
// pan: one control change per such channel, inserted at the very start of
// the single track.

#include "foundation/ModuleState.h"
#include "foundation/TableReread.h"
#include "foundation/UiPort.h"

namespace kantibo {

// Inserts a channel volume (controller 7) for every playing channel that, in
// a song, has no volume event (70, or 80 on channel 10) or, in a style, has
// none in measure 1 (60, or 70 on channels 9 and 10). Sets EditFlags entry
// 16 when it inserts anything and VolumesAdded on every completed call; the
// tables describe the old image until the next read pass.
// Returns false after a failure, reported with the label "AddVolumeLevels";
// FileImage is then unchanged.
bool AddVolumeLevels(KantiboModule1& m, UiPort& ui);

// Inserts a centre pan (controller 10, value 64) for every playing channel
// whose first pan value is missing or 0, sets EditFlags entry 20 when it
// inserts anything, then has `reread` run the read pass so the tables
// describe the new image. Returns false after a failure (reported with the
// label "AddPanEvents") or when that read pass fails.
bool AddPanEvents(KantiboModule1& m, UiPort& ui, const TableReread& reread);

}  // namespace kantibo
