/*
 * A player with no output: it keeps its settings and last command, and gives an error for each
 * open and play.
 */
#include "platform/SilentPlayer.h"

#include <algorithm>
#include <cctype>

namespace kantibo {

void SilentPlayer::SendCommand(const std::string& command) {
    command_ = command;
    std::string lower = command;
    // Lower-casing makes "Open" and "PLAY" fail too; every other command clears the error.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    lastError_ = lower == "open" || lower == "play" ? "No sound device" : "";
}

}  // namespace kantibo
