#include "ChordNames.h"

#include <array>
#include <string_view>

namespace qz {
namespace {

constexpr std::array<const char*, 16> kNoteNames = {"?", "C", "D", "E", "F", "G", "A", "B",
                                                    "?", "?", "?", "?", "?", "?", "?", "?"};

constexpr std::array<const char*, 49> kChordTypes = {
    "",        // 0 major
    "6",       // 1
    "M7",      // 2
    "M7(#11)", // 3
    "9",       // 4
    "M7(9)",   // 5
    "6(9)",    // 6
    "aug",     // 7
    "m",       // 8
    "m6",      // 9
    "m7",      // 10
    "m7b5",    // 11
    "m(9)",    // 12
    "m7(9)",   // 13
    "m7_11",   // 14
    "mM7",     // 15
    "mM7_9",   // 16
    "dim",     // 17
    "dim7",    // 18
    "7",       // 19
    "7sus4",   // 20
    "7b5",     // 21
    "7(9)",    // 22
    "7(#11)",  // 23
    "7(13)",   // 24
    "7(b9)",   // 25
    "7(b13)",  // 26
    "7(#9)",   // 27
    "M7aug",   // 28
    "7aug",    // 29
    "1+8",     // 30
    "1+5",     // 31
    "sus4",    // 32
    "1+2+5",   // 33
    "cc",      // 34
    "M7b5",    // 35
    "(b5)",    // 36
    "mM7b5",   // 37
    "??", "??", "??", "??", "??", "??", "??", "??", "??", "??", "??"};  // 38 to 48

constexpr int kNoBass = 0x7F;

// The high four bits of a root byte carry the accidentals around 3 (none):
// each step down is a flat, each step up a sharp.
std::string NoteWithAccidentals(int value) {
    int d = value - 0x30;
    std::string accidentals;
    if (d < 0) {
        const int n = (15 - d) / 16;
        accidentals.append(static_cast<size_t>(n), 'b');
        d += 16 * n;
    }
    if (d >= 16) {
        const int n = d / 16;
        accidentals.append(static_cast<size_t>(n), '#');
        d -= 16 * n;
    }
    std::string name(kNoteNames[static_cast<size_t>(d)]);
    name.append(accidentals);
    return name;
}

// Type bytes beyond the table (read unmasked from files) name as unknown.
const char* TypeText(int type) {
    if (type < 0 || type >= static_cast<int>(kChordTypes.size())) return "??";
    return kChordTypes[static_cast<size_t>(type)];
}

}  // namespace

std::string ChordText(int root, int type, int bassRoot, int bassType) {
    const std::string_view typeText = TypeText(type);
    std::string text;
    if (typeText != "cc") text = NoteWithAccidentals(root);
    text.append(typeText);
    if (bassRoot != kNoBass) {
        text.push_back('/');
        text.append(NoteWithAccidentals(bassRoot));
        if (bassType != kNoBass) text.append(TypeText(bassType));
    }
    return text;
}

}  // namespace qz
