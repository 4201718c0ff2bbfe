#pragma once

// The lyric grid: lyrics, chords and text events of the loaded file laid
// out on a grid of measures, one block of rows per measure and a fixed
// number of slot columns per measure.

#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// What the lyric view's controls say.
struct LyricGridSettings {
    int layout = 1;  // the selected layout option, 1 to 4; anything else gives no slot columns
    bool showLyrics = true;
    bool showXfChords = false;
    bool showSysexChords = false;
    bool showText = false;
    bool measureNumbers = false;
    bool startAtFirstLyric = true;
    bool verticalBars = true;
};

enum class LyricRowKind { XfChords, SysexChords, Lyrics, Text, Separator };

struct LyricGridRow {
    LyricRowKind kind = LyricRowKind::Separator;
    std::string first;               // measure number ("001") or "", " " for a separator
    std::vector<std::string> cells;  // one per slot, as shown (UTF-8)
};

struct LyricGrid {
    int slotCount = 0;
    int slotWidthTwips = 0;      // MaxCol x 140, the slot columns' first width
    std::string firstHeader;     // "Meas" while measure numbers are shown
    std::vector<LyricGridRow> rows;
    bool complete = true;        // false when an error stopped the rebuild
};

// Slots per measure for a layout and numerator: 1; half the numerator
// (halves to even); the numerator; twice the numerator; 0 for no layout.
int SlotsPerMeasure(int layout, int numerator);

// The widest cell of one list, in characters, from 0 to 20. A failure is
// reported with the label "MaxCol" and gives 0.
int MaxCol(const KantiboModule1& m, UiPort& ui, const LyricGridSettings& settings, int slots);

// What the lyric view shows in place of a grid too large to hold.
inline constexpr const char* kLyricGridTooLarge =
    "This song has too many measures to show its lyrics, chords and text on a grid.";

// Builds the grid from the read pass's lists; a grid of more cells than a
// long song needs is refused with kLyricGridTooLarge and holds no rows. A failure (a chord position
// that is no number) is reported with the label "UpdateLyrics"; the rows
// built so far stay and `complete` is false.
LyricGrid UpdateLyrics(const KantiboModule1& m, UiPort& ui, const LyricGridSettings& settings);

// The text export of a one-slot grid: the title, the time, key and tempo
// line, then the first slot cell of every row that has one, each line
// ending in CR LF. The whole text is Windows-1252, the song's own code
// page: the cells go back to it, and so does the title (a file name, shown
// as UTF-8), a character it has no byte for becoming "?".
std::string LyricGridText(const LyricGrid& grid, const std::string& title, const SongFacts& song);

}  // namespace kantibo
