/*
 * Maps notes of the two drum kits "126000040" and "126000043" to General MIDI percussion keys. It
 * uses a first-match table of up to two inclusive note ranges per row, with 26 for any note that
 * no range covers.
 */
#include "voices/PercussionNoteMap.h"

#include <array>

namespace kantibo {

namespace {

// The default low 1, high 0 can hold no note, so the unused second range of a one-range row never
// matches.
struct NoteRange {
    int low = 1;  // the default range is empty
    int high = 0;
};

struct PercussionRow {
    std::array<NoteRange, 2> notes;  // inclusive ranges
    int result;
};

// First match wins.
constexpr std::array<PercussionRow, 19> kPercussionNoteMap = {{
    {{{{22, 23}}}, 62},
    {{{{24, 28}}}, 63},
    {{{{29, 35}}}, 64},
    {{{{36, 41}}}, 60},
    {{{{42, 47}}}, 61},
    {{{{48, 48}}}, 66},
    {{{{54, 54}}}, 65},
    {{{{60, 63}, {77, 78}}}, 56},
    {{{{64, 64}, {66, 66}}}, 73},
    {{{{65, 65}, {67, 67}}}, 74},
    {{{{68, 71}}}, 54},
    {{{{72, 72}}}, 70},
    {{{{73, 73}}}, 82},
    {{{{74, 74}}}, 69},
    {{{{75, 75}}}, 78},
    {{{{76, 76}}}, 79},
    {{{{81, 81}}}, 80},
    {{{{82, 82}}}, 81},
    {{{{84, 84}}}, 83},
}};

constexpr int kOtherNote = 26;

}  // namespace

bool IsLatinKitCode(std::string_view code) { return code == "126000040" || code == "126000043"; }

// Example: note 66 falls in the row {64,64},{66,66} and gives 73, note 77 gives 56, and note 50
// lies in no range and gives 26.
int MapPercussionNote(int note) {
    for (const auto& row : kPercussionNoteMap) {
        for (const auto& range : row.notes) {
            if (note >= range.low && note <= range.high) return row.result;
        }
    }
    return kOtherNote;
}

}  // namespace kantibo
