#pragma once

// The prepared playback file: the player plays files, not memory, so after
// every processing pass and every edit the image is written to Player.tmp in
// the program folder and reopened.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

class Player;

inline constexpr const char* kPlaybackFileName = "Player.tmp";

// Player.tmp in the program folder.
std::string PlaybackFilePath(const std::string& programFolder);

// Writes FileImage to the path as a save writes it (whole chunks, status
// bytes spelled out: SavedBytes.h), replacing the file only once the new
// one is complete. A style going to Player.tmp of the program folder is written as
// its playback copy instead: the song track alone, made ready by the style's
// channel tables and ended by End of Track. An image that does not start
// with "MT" is not written. Returns "" or "failed"; write errors are
// reported with the label "SaveFile" and leave the old file whole.
std::string SaveFile(KantiboModule1& m, UiPort& ui, const std::string& path, const std::string& programFolder);

// The largest style a model takes without a warning, and the warning.
struct StyleSizeLimit {
    int32_t bytes;
    const char* warning;
};
std::optional<StyleSizeLimit> StyleSizeLimitFor(const std::string& targetModel);

// Unless a batch run is on: closes the player, writes Player.tmp and opens
// it (Notify and Wait set), shows "Ready-To Play, View or Save. " and, for a
// style longer than the target model takes, the size warning and EditFlags
// entry 23. When nothing could be written the player stays closed, so an
// old Player.tmp is never played as the loaded file. Returns "" or "failed";
// unexpected errors are reported with the label "prepareMidi".
std::string prepareMidi(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder);

// What a view does after patching the image, once playback is stopped:
// closes the player, writes Player.tmp and opens it again (Wait set), so the
// change is heard at the next play. When nothing could be written the
// player stays closed. "" or "failed".
std::string ReopenPlaybackFile(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder);

}  // namespace kantibo
