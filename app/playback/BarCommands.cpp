/*
 * Maps the keys the windows use for tool-bar buttons to each bar's commands, and a view-bar
 * command back to its key. Each bar has one fixed table of key and command pairs. One lookup
 * template searches these tables in order, and ViewBarKey searches the view-bar table the other
 * way.
 */
#include "playback/BarCommands.h"

#include <array>
#include <utility>

namespace kantibo {
namespace {

// N is part of a table's type. Entries beyond N do not compile. If N exceeded the entries, the
// spare pairs would hold an empty key and the first command, and an empty key would then find that
// command.
template <typename Command, size_t N>
using KeyTable = std::array<std::pair<std::string_view, Command>, N>;

constexpr KeyTable<PlayBarCommand, 7> kPlayBarKeys = {{
    {"Play", PlayBarCommand::Play},
    {"Pause", PlayBarCommand::Pause},
    {"Stop", PlayBarCommand::Stop},
    {"Next", PlayBarCommand::Next},
    {"Back", PlayBarCommand::Back},
    {"PlayAll", PlayBarCommand::PlayAll},
    {"Repeat", PlayBarCommand::Repeat},
}};

constexpr KeyTable<PlayListCommand, 10> kPlayListKeys = {{
    {"Add", PlayListCommand::Add},
    {"Del", PlayListCommand::Delete},
    {"DelCk", PlayListCommand::DeleteChecked},
    {"Clear", PlayListCommand::Clear},
    {"Save", PlayListCommand::Save},
    {"Load", PlayListCommand::Load},
    {"Find", PlayListCommand::Find},
    {"Up", PlayListCommand::Up},
    {"Down", PlayListCommand::Down},
    {"Batch", PlayListCommand::Batch},
}};

constexpr KeyTable<ActionBarCommand, 4> kActionBarKeys = {{
    {"SaveAs", ActionBarCommand::SaveAs},
    {"Floppy", ActionBarCommand::Floppy},
    {"Mini", ActionBarCommand::Mini},
    {"Exit", ActionBarCommand::Exit},
}};

// Some keys differ from the command names ("Vol" for Volume, "OTS" for Ots), so ViewBarKey returns
// the table's key, not the enumerator's name.
constexpr KeyTable<ViewBarCommand, 15> kViewBarKeys = {{
    {"Voices", ViewBarCommand::Voices},
    {"Vol", ViewBarCommand::Volume},
    {"Tempo", ViewBarCommand::Tempo},
    {"Marker", ViewBarCommand::Marker},
    {"Pan", ViewBarCommand::Pan},
    {"Midi", ViewBarCommand::Midi},
    {"Effects", ViewBarCommand::Effects},
    {"Icons", ViewBarCommand::Icons},
    {"Fixes", ViewBarCommand::Fixes},
    {"Casm", ViewBarCommand::Casm},
    {"OTS", ViewBarCommand::Ots},
    {"MFD", ViewBarCommand::Mfd},
    {"Lyrics", ViewBarCommand::Lyrics},
    {"Chords", ViewBarCommand::Chords},
    {"Text", ViewBarCommand::Text},
}};

template <typename Command, size_t N>
std::optional<Command> Find(const KeyTable<Command, N>& table, std::string_view key) {
    // The search is linear and the first match wins, so a key listed twice would only ever give
    // its first command.
    for (const auto& [k, command] : table)
        if (k == key) return command;
    return std::nullopt;
}

}  // namespace

std::optional<PlayBarCommand> PlayBarCommandForKey(std::string_view key) { return Find(kPlayBarKeys, key); }
std::optional<PlayListCommand> PlayListCommandForKey(std::string_view key) { return Find(kPlayListKeys, key); }
std::optional<ActionBarCommand> ActionBarCommandForKey(std::string_view key) { return Find(kActionBarKeys, key); }
std::optional<ViewBarCommand> ViewBarCommandForKey(std::string_view key) { return Find(kViewBarKeys, key); }

std::string_view ViewBarKey(ViewBarCommand command) {
    for (const auto& [key, c] : kViewBarKeys)
        if (c == command) return key;
    // A command missing from the table gives an empty key.
    return {};
}

}  // namespace kantibo
