#pragma once

#include <string>

#include "foundation/ModuleState.h"
#include "playback/BarCommands.h"
#include "playback/CommandContext.h"

namespace kantibo {

// The dispatchers behind the main window's four tool bars and menus. Each
// runs the branch of its command; unexpected errors are reported with the
// dispatcher's own label and never reach the caller.
//
// Each also takes the key a window names the command by ("Play", "DelCk",
// "Vol" ...: BarCommands.h). A key no command has is a fault of the
// program, not of the user: it is reported with the dispatcher's label and
// nothing else happens.

void PlayBarAction(KantiboModule1& m, CommandContext& ctx, PlayBarCommand command);
void PlayBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key);

void PlayListAction(KantiboModule1& m, CommandContext& ctx, PlayListCommand command);
void PlayListAction(KantiboModule1& m, CommandContext& ctx, const std::string& key);

void ActionBarAction(KantiboModule1& m, CommandContext& ctx, ActionBarCommand command);
void ActionBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key);

void ViewBarAction(KantiboModule1& m, CommandContext& ctx, ViewBarCommand command);
void ViewBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key);

// Hides every shown window that has a caption (the compact player has
// none), before the compact player takes the main window's place.
void HideForms(CommandContext& ctx);

// The Play All step the completion handler calls after each entry: loads the
// next entry or ends Play All. Play starts when the player reports the open.
void AutoPlay(KantiboModule1& m, CommandContext& ctx);

// Appends one play-list row for a file of a supported type, numbered
// `number`, and shows "Added item number <number>". Other types, and files
// that cannot be found, are skipped silently.
void WriteListView(KantiboModule1& m, CommandContext& ctx, const std::string& path, int number, bool hideDetails);

// The window a view-bar command opens (Voices -> "frmVoiceView").
std::string ViewWindowFor(ViewBarCommand command);
// The same for a key ("Voices" -> "frmVoiceView"); empty for any other key.
std::string ViewWindowForKey(const std::string& key);

}  // namespace kantibo
