/*
 * Holds the table that names controller numbers and the lookup over it, plus the pitch class names
 * for note numbers. ControllerName scans kControllerNames from its first row and returns the name
 * of the first row whose inclusive range first..last holds the number, so the rows need not be
 * sorted. Many controllers come in pairs, the second 32 above the first, and both rows of a pair
 * carry the same name.
 */
#pragma once

// Controller names by controller number, for the control change lines.
// A row names the numbers first..last; numbers no row covers are
// "Undefined".

#include <cstdint>
#include <string>

namespace kantibo {

// first and last are inclusive bounds; a row with first equal to last names a single controller.
struct ControllerNameRow {
    uint8_t first;
    uint8_t last;
    const char* name;
};

// Examples: 33 gives "Mod Wheel" by its own row, 77 gives "Sound Controller" through 75..79, and 3
// and 102 match no row, so they give "Undefined".
inline constexpr ControllerNameRow kControllerNames[] = {
    {0, 0, "Bank Select MSB"},
    {32, 32, "Bank Select LSB"},
    {1, 1, "Mod Wheel"},
    {33, 33, "Mod Wheel"},
    {2, 2, "Breath Controller"},
    {34, 34, "Breath Controller"},
    {4, 4, "Foot Controller"},
    {36, 36, "Foot Controller"},
    {5, 5, "Portamento Time"},
    {37, 37, "Portamento Time"},
    {6, 6, "MSB Data Entry"},
    {38, 38, "LSB Data Entry"},
    {7, 7, "Volume"},
    {39, 39, "Volume"},
    {8, 8, "Balance"},
    {40, 40, "Balance"},
    {10, 10, "Pan"},
    {42, 42, "Pan"},
    {11, 11, "Expression"},
    {43, 43, "Expression"},
    {12, 12, "Effect Control 1"},
    {44, 44, "Effect Control 1"},
    {13, 13, "Effect Control 2"},
    {45, 45, "Effect Control 2"},
    {16, 19, "General Purpose"},
    {49, 52, "General Purpose"},
    {80, 83, "General Purpose"},
    {64, 64, "Sustain"},
    {65, 65, "Portamento On-Off"},
    {66, 66, "Sostenuto"},
    {67, 67, "Soft Pedal"},
    {68, 68, "Legato Foot Switch"},
    {69, 69, "Hold 2"},
    {70, 70, "2nd Variation patch"},
    {71, 71, "Harmonic Content(timbre)"},
    {72, 72, "Release"},
    {73, 73, "Attack"},
    {74, 74, "Brightness"},
    {75, 79, "Sound Controller"},
    {84, 84, "Portamento Control"},
    {91, 91, "Reverb Send Level"},
    {93, 93, "Chorus Send Level"},
    {94, 94, "Variation Level Send"},
    {96, 96, "RPN Data Increment"},
    {97, 97, "RPN Data Decrement"},
    {98, 98, "NRPN LSB"},
    {99, 99, "NRPN MSB"},
    {100, 100, "RPN LSB"},
    {101, 101, "RPN MSB"},
};

// Takes an int, so any number can be asked for; one below 0 or above 101 matches no row.
std::string ControllerName(int controller);

// Pitch class names for note numbers, two characters each.
inline constexpr const char* kPitchClassNames[] = {"C ", "C#", "D ", "D#", "E ", "F ",
                                                   "F#", "G ", "G#", "A ", "A#", "B "};

}  // namespace kantibo
