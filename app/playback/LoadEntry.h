#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"

namespace kantibo {

// Who loads an entry: the play bar's "Next" or "Back", or Play All's step.
enum class EntryLoader { Next, Back, PlayAll };

enum class LoadOutcome {
    Loaded,      // the entry is the loaded file and the player has it open
    Failed,      // it could not be loaded (its message has been shown)
    PassedOver,  // Play All passes it over: a style with nothing after its song track
};

// Makes the entry at `path` the current file by its kind: an audio file is
// opened in the player as it is, any other file is read, converted to one
// track, processed and written for the player. The caller has chosen,
// selected and shown the row.
//
// CurrentFile, the kind flags and the document change only when the entry
// is loaded: after any other outcome the file loaded before is still the
// loaded file, as the player still has it, and the windows show it as they
// did before the entry was tried: its labels, status line, voice view and
// open views; the highlight is back on its row. "Next" refuses a style with
// a "Break DD" section or a damaged CASM length and removes its row (which
// loads the first row).
LoadOutcome LoadPlayListEntry(KantiboModule1& m, CommandContext& ctx, const std::string& path, EntryLoader loader);

// The play-list row of the loaded file (LoadedFile): the row PlayListIndex
// names when it holds that file, as after a load by "Next", "Back" or Play
// All, else the first row that does; none when no row does.
std::optional<size_t> LoadedFileRow(const KantiboModule1& m, const PlayList& list);

// Opens an audio file (CurrentFile) in the player and shows its name, icon,
// length and list position.
void OpenInPlayer(KantiboModule1& m, CommandContext& ctx, const std::string& path);

// Why "Next" refuses the style in FileImage, or nothing. The CASM is read
// as the file was read, before any processing changes its song track.
std::optional<std::string> StyleRefusal(KantiboModule1& m);

// A style whose image ends fewer than 8 bytes after its song track.
bool HasNothingAfterSongTrack(const ByteImage& image);

}  // namespace kantibo
