#pragma once

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

// The play-list commands behind PlayListAction. Rows are numbered by their
// position ("001", "002" ...) after a removal.

// "Del": removes the selected row.
void DeleteSelectedEntry(KantiboModule1& m, CommandContext& ctx);
// "DelCk": removes every row whose check box is set.
void DeleteCheckedEntries(KantiboModule1& m, CommandContext& ctx);
// "Clear": empties the list and forgets the current file; what plays is
// stopped first and the view windows close with it.
void ClearPlayList(KantiboModule1& m, CommandContext& ctx);
// "Up" and "Down": the selected entry changes places with its neighbour,
// taking its check box and its marks with it; the number cells stay in
// order. PlayListIndex names the position the entry came from.
void MoveSelectedEntryUp(KantiboModule1& m, CommandContext& ctx);
void MoveSelectedEntryDown(KantiboModule1& m, CommandContext& ctx);
// "Batch": opens the batch dialog when there is something to process.
void OpenBatchDialog(CommandContext& ctx);

// Every row's number becomes its position.
void RenumberPlayList(PlayList& list);

}  // namespace kantibo
