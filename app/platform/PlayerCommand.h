#pragma once

#include <string>
#include <string_view>

namespace kantibo {

// What the program asks of the player.
enum class PlayerCommand {
    Open,
    Close,
    Play,
    Pause,
    Stop,
    Rewind,  // back to the start, after a stop
    Save,    // audio files: copy the open file to FileName
};

// The command's word in the player's logs: "open", "close", "play", "pause",
// "stop", "prev", "save".
std::string_view PlayerCommandWord(PlayerCommand command);

// What a command came to: the reason it failed, empty when it was carried out.
struct PlayerResult {
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

}  // namespace kantibo
