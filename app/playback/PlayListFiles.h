#pragma once

#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"
#include "playback/PlayList.h"

namespace kantibo {

// A play-list file (".plx"): one full path per row, each ended by CR LF, and
// one more CR LF after the last; nothing else of a row is kept. Paths are
// the bytes the file system uses (UTF-8 here), written as they are.
inline constexpr const char* kPlayListFilter = "PlayList Files (*.plx)|*plx|";
inline constexpr const char* kPlayListPresetName = "PlayList.plx";

// The file's text for the rows.
std::string PlayListFileText(const PlayList& list);

// A play-list file's text cut at its line ends (CR LF, or LF alone): the
// pieces before the last line end, empty ones included. The text after the
// last line end is never a path.
struct PlayListFilePieces {
    std::vector<std::string> lines;
    size_t pieceCount = 0;  // line ends + 1
};
PlayListFilePieces SplitPlayListFile(const std::string& text);

// "Save": asks for a file (replacing one only after OK), writes the list
// there whole or not at all, and remembers its folder. A failed write is
// reported and changes nothing.
void SavePlayList(KantiboModule1& m, CommandContext& ctx);

// "Load": asks for a file and replaces the list by its entries (files that
// are missing or of other types add no row but use up a number), then loads
// the first. Cancelling keeps the list as it was.
void LoadPlayList(KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
