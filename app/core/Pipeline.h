#pragma once

#include <string>

#include "core/DocumentSnapshot.h"
#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

class Player;

// Processes the loaded file again for the current TargetModel and VoiceMode
// (Entry, which starts again from the file as it was read, discarding edits
// made in the views) and, unless that failed, rebuilds the playback file
// (prepareMidi). Returns "" or "failed". Does nothing and returns "" when no
// file is loaded (LoadedFile empty).
std::string ReprocessLoadedFile(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder);

// Runs the automatic volume setting (autoSetVol) on the loaded image, then
// the automatic drum mix (autoMix) when asked, and rebuilds the playback
// file (prepareMidi).
void ApplyAutoVolume(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder,
                     bool withDrumMix);

inline constexpr const char* kCouldNotOpen = "This file could not be opened";
inline constexpr const char* kCouldNotConvert = "This file could not be converted to type 0 midi format";

// Reads a file into the byte image and turns a multi-track file into one
// track, as every loader does before processing. Shows "This file could not
// be opened" or "This file could not be converted to type 0 midi format" and
// returns "failed" when it cannot; "" otherwise.
std::string ReadFileForProcessing(KantiboModule1& m, UiPort& ui, const std::string& path);

// Loads the file named by CurrentFile as every loader does: reads it
// (ReadFileForProcessing), processes it (Entry) and prepares the playback
// file (prepareMidi). `previous` is the document as it was before the caller
// made CurrentFile and the kind flags name the new file: when reading or
// processing fails it is put back, so the file loaded before stays loaded
// and the player, which was not touched, still plays it. "" or "failed".
std::string LoadCurrentFile(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder,
                            const DocumentSnapshot& previous);

}  // namespace kantibo
