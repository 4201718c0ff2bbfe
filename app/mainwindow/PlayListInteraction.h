#pragma once

#include <cstddef>

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

// A click on play-list row `index` (from 0): makes it the current entry,
// takes the bold type off every other row and loads it with "Next".
void PlayListRowClicked(KantiboModule1& m, CommandContext& ctx, size_t index);

// A double click on row `index`: the entry the first click loaded plays as
// soon as its open has completed, whether the player's report of the open
// comes before the double click or after it. A row that did not load stays
// silent.
void PlayListRowDoubleClicked(KantiboModule1& m, CommandContext& ctx, size_t index);

// The track menu's "Play": always plays the loaded file as a whole.
void TrackMenuPlay(KantiboModule1& m, CommandContext& ctx);
// The track menu's "Stop": stops and rewinds; the list position and Play All
// stay as they are.
void TrackMenuStop(KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
