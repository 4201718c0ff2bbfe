#pragma once

// Key names by the sharps count of a key signature (negative for flats),
// with the pitch class of the major key's tonic. Seven sharps is named as
// its true key, C#, in the form of the other names.

#include <cstdint>
#include <string>

namespace kantibo {

struct KeyNameRow {
    int sharps;
    const char* name;
    int pitchClass;
};

inline constexpr KeyNameRow kKeyNames[] = {
    {-7, "Cb/G#m", 11},
    {-6, "Gb/D#m", 6},
    {-5, "Db/Bbm", 1},
    {-4, "Ab/Fm", 8},
    {-3, "Eb/Cm", 3},
    {-2, "Bb/Gm", 10},
    {-1, "F/Dm", 5},
    {0, "C/Am", 0},
    {1, "G/Em", 7},
    {2, "D/Bm", 2},
    {3, "A/F#m", 9},
    {4, "E/C#m", 4},
    {5, "B/G#m", 11},
    {6, "F#/D#m", 6},
    {7, "C#/A#m", 1},
};

// What KeyName holds before any key signature, and after one whose count is
// not in the table.
inline constexpr const char* kNoKeyYet = "  ";
inline constexpr const char* kNoKeyName = "None";

// The name for the first data byte of a key signature (the count as a
// signed byte, 249 for -7 ... 255 for -1); two blanks for any other byte.
std::string KeyNameForSharpsByte(uint8_t sharpsByte);

}  // namespace kantibo
