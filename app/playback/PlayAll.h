#pragma once

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

// "PlayAll": plays the list in turn from the current entry (played again
// first) or, with none, from the first row. Each entry is loaded by
// AutoPlay (Dispatchers.h); the player's reports of the open and of the
// end of each play drive the rest.
void StartPlayAll(KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
