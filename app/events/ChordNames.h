#pragma once

// Names shared by the chord describers: the 35 Yamaha chord types by their
// code, the note letters by root digit and the accidentals by digit.

#include <string>

namespace kantibo {

struct ChordTypeNameRow {
    const char* code;  // two upper-case hex digits, as in the message text
    const char* name;
};

inline constexpr ChordTypeNameRow kChordTypeNames[] = {
    {"00", ""},
    {"01", "6"},
    {"02", "M7"},
    {"03", "M7#11"},
    {"04", "9"},
    {"05", "M7and9"},
    {"06", "6and9"},
    {"07", "aug"},
    {"08", "m"},
    {"09", "m6"},
    {"0A", "m7"},
    {"0B", "m7b5"},
    {"0C", "m9"},
    {"0D", "m7and9"},
    {"0E", "m7and11"},
    {"0F", "mM7"},
    {"10", "mM7and9"},
    {"11", "dim"},
    {"12", "dim7"},
    {"13", "7"},
    {"14", "7sus4"},
    {"15", "7b5"},
    {"16", "7and9"},
    {"17", "7#11"},
    {"18", "7and13"},
    {"19", "7b9"},
    {"1A", "7b13"},
    {"1B", "7#9"},
    {"1C", "M7aug"},
    {"1D", "7aug"},
    {"1E", "1and8"},
    {"1F", "1and5"},
    {"20", "sus4"},
    {"21", "1and2and5"},
    {"22", "cancel"},
};

// Note letters for the root digits 1 to 7.
inline constexpr const char* kChordRootLetters[] = {"C", "D", "E", "F", "G", "A", "B"};

// Accidentals for the digits 0 to 6; 3 is natural.
inline constexpr const char* kChordAccidentals[] = {"bbb", "bb", "b", "", "#", "##", "###"};

// The type name for a code, or "" for a code that is not in the table
// (type 00, major, also has the empty name).
std::string ChordTypeName(const std::string& code);

// A root digit read by its decimal value, as the chord messages are read:
// '0'..'9' give 0..9, any other character (a hex letter) gives 0.
int ChordDigitValue(char digit);

}  // namespace kantibo
