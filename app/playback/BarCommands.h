#pragma once

// What the main window's four tool bars and their menu items ask for. The
// windows name each by a key ("Play", "DelCk", "Vol" ...); the key becomes
// one of these once, where the button or item is made, and the program
// passes the command on from there.

#include <optional>
#include <string_view>

namespace kantibo {

enum class PlayBarCommand { Play, Pause, Stop, Next, Back, PlayAll, Repeat };

enum class PlayListCommand { Add, Delete, DeleteChecked, Clear, Save, Load, Find, Up, Down, Batch };

enum class ActionBarCommand { SaveAs, Floppy, Mini, Exit };

enum class ViewBarCommand {
    Voices,
    Volume,
    Tempo,
    Marker,
    Pan,
    Midi,
    Effects,
    Icons,
    Fixes,
    Casm,
    Ots,
    Mfd,
    Lyrics,
    Chords,
    Text,
};

// The command a key names, compared exactly; nothing for any other key.
std::optional<PlayBarCommand> PlayBarCommandForKey(std::string_view key);
std::optional<PlayListCommand> PlayListCommandForKey(std::string_view key);
std::optional<ActionBarCommand> ActionBarCommandForKey(std::string_view key);
std::optional<ViewBarCommand> ViewBarCommandForKey(std::string_view key);

// The key a view-bar command has in the tables; the lyric view is told by
// it which of its pages to show ("Chords", "Text").
std::string_view ViewBarKey(ViewBarCommand command);

}  // namespace kantibo
