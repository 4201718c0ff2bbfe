#pragma once

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

// The player's done handler: ends, repeats or advances playback.
// `notifyCode` is kPlayerSuccessful or kPlayerAborted; the player's latest
// command tells what finished. Runs after the handler that sent the
// command has returned (the player queues its reports).
void OnPlayerDone(KantiboModule1& m, CommandContext& ctx, int notifyCode);

}  // namespace kantibo
