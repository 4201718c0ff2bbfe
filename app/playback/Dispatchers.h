#pragma once

#include <string>

#include "core/foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

// The dispatchers behind the main window's four tool bars and menus. Each
// takes a key string ("Play", "Next", "Add", "SaveAs", "Voices" ...) and
// runs its branch; a key without a branch does nothing. Unexpected errors
// are reported with the dispatcher's own label and never reach the caller.

// Play bar: "Play", "Pause", "Stop", "Next", "Back", "PlayAll", "Repeat".
void PlayBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key);

// Play-list bar: "Add", "Del", "DelCk", "Clear", "Save", "Load", "Up",
// "Down", "Batch".
void PlayListAction(KantiboModule1& m, CommandContext& ctx, const std::string& key);

// Action bar: "SaveAs", "Floppy", "Mini", "Exit".
void ActionBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key);

// Hides every shown window that has a caption (the compact player has
// none), before the compact player takes the main window's place.
void HideForms(CommandContext& ctx);

// View bar: "Voices", "Vol", "Tempo", "Marker", "Pan", "Midi", "Effects",
// "Icons", "Fixes", "Casm", "OTS", "MFD", "Lyrics", "Chords", "Text".
void ViewBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key);

// The Play All step the completion handler calls after each entry: loads the
// next entry or ends Play All. Play starts when the player reports the open.
void AutoPlay(KantiboModule1& m, CommandContext& ctx);

// Appends one play-list row for a file of a supported type, numbered
// `number`, and shows "Added item number <number>". Other types, and files
// that cannot be found, are skipped silently.
void WriteListView(KantiboModule1& m, CommandContext& ctx, const std::string& path, int number, bool hideDetails);

// The window a view-bar key opens ("Voices" -> "frmVoiceView"); empty for
// any other key.
std::string ViewWindowForKey(const std::string& key);

}  // namespace kantibo
