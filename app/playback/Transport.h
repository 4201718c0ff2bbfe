#pragma once

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

// The branches of the play bar (PlayBarAction). Each keeps the player state
// of KantiboModule1, the player and both play bars in step.

// Plays the current entry: a style with the quick audition on plays its B
// sections, a pad shows the pad window, anything else plays whole.
void PlayCommand(KantiboModule1& m, CommandContext& ctx);
// Plays the loaded file as a whole, whatever its kind (the track menu's
// Play); a play the player refuses shows its reason and leaves the
// transport stopped.
void PlayWholeFile(KantiboModule1& m, CommandContext& ctx);
// Pauses, or resumes a paused play.
void PauseCommand(CommandContext& ctx);
// Stops and rewinds the current entry.
void StopCommand(KantiboModule1& m, CommandContext& ctx);
// Releases the Repeat buttons when there is nothing to repeat.
void RepeatCommand(KantiboModule1& m, CommandContext& ctx);
// Stops and loads the entry after the current one (rows without a number
// are passed over); at the end of the list it only stops.
void NextCommand(KantiboModule1& m, CommandContext& ctx);
// Stops and loads the entry before the current one; from the first row it
// only stops.
void BackCommand(KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
