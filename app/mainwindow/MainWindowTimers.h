#pragma once

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

// Timer1, every 100 ms while a file plays: the time labels of the main
// window and of the compact player show the entry's position, the time
// since play started and the file's length; the progress bars follow the
// elapsed seconds until they reach their maximum. The clock runs on while
// the player is paused.
void ElapsedTimerTick(KantiboModule1& m, CommandContext& ctx);

// Timer2, every 2 seconds: files a second instance handed over through the
// mailbox join the end of the play list, numbered after the rows already
// there (a skipped file uses up its number), with details hidden while the
// menu item "&Hide File Details" is checked. Nothing is loaded or played.
// Every failure ends the tick silently.
void MailboxTick(KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
