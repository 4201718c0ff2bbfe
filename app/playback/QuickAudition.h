#pragma once

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

// The sections a quick audition plays, by their marker text.
inline constexpr const char* kAuditionedSections[] = {"Ending B", "Intro B", "Main B"};

// Plays the loaded style's "Main B", "Intro B" and "Ending B" sections in the
// order their markers stand in the file, each to its end, with the main
// Stop button disabled meanwhile. True when "Ending B" was played: only its
// end is reported by the player.
bool QuickAudition(KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
