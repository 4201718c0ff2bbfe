#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"
#include "playback/RowDetails.h"

namespace kantibo {

// Asked before adding more than 99 files with their details shown.
inline constexpr const char* kHideDetailsQuestion =
    "You are about to load > 99 items. It will proceed more quickly if fewer file detailes are displayed. "
    "\r\n\r\nDo you want to hide details?";

// A file's length as the size column shows it: thousands grouped, and an
// empty cell for 0.
std::string PlayListSizeText(std::uintmax_t bytes);

// Sub-items 5 to 11 (tempo, time signature, key, copyright, Mega Voices,
// format, variations) for a file's details.
std::array<std::string, 7> PlayListDetailCells(const FileDetails& details);

// Appends the row of one file handed to the play list (added, dropped,
// handed over by a second start, read from a play list): an audio file
// always without details, whatever `hideDetails` says, as it has none to
// read.
void AddFileRow(KantiboModule1& m, CommandContext& ctx, const std::string& path, int number, bool hideDetails);

// "Add": the user chooses files (several from one folder, or one) and each
// of an accepted type gets a row, audio files without details. With no
// current entry the first row is selected, and loaded when nothing plays.
void AddToPlayList(KantiboModule1& m, CommandContext& ctx);

}  // namespace kantibo
