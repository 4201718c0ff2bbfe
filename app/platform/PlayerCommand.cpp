/*
 * Maps each PlayerCommand to its word in the player's logs.
 */
#include "platform/PlayerCommand.h"

namespace kantibo {

std::string_view PlayerCommandWord(PlayerCommand command) {
    switch (command) {
    case PlayerCommand::Open: return "open";
    case PlayerCommand::Close: return "close";
    case PlayerCommand::Play: return "play";
    case PlayerCommand::Pause: return "pause";
    case PlayerCommand::Stop: return "stop";
    case PlayerCommand::Rewind: return "prev";
    case PlayerCommand::Save: return "save";
    }
    // Reached only for a value outside the enumeration, which gets an empty word.
    return "";
}

}  // namespace kantibo
