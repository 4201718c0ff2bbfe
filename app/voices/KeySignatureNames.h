#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kantibo {

// A key signature by its count of sharps (negative for flats), with the name
// the program shows and the pitch class of its major key, (7 x sharps) mod 12.
struct KeySignatureName {
    int sharps;
    std::string_view name;
    int pitchClass;
};

// Seven sharps is C# major, named in the form of the other fifteen.
inline constexpr std::array<KeySignatureName, 15> kKeySignatureNames = {{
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
}};

// The key a transposition lands on, by pitch class: its name and the key
// signature written for it.
struct TransposedKey {
    int pitchClass;
    std::string_view name;
    int sharps;
};

inline constexpr std::array<TransposedKey, 12> kTransposedKeys = {{
    {0, "C/Am", 0},
    {1, "Db/Bbm", -5},
    {2, "D/Bm", 2},
    {3, "Eb/Cm", -3},
    {4, "E/C#m", 4},
    {5, "F/Dm", -1},
    {6, "Gb/D#m", -6},
    {7, "G/Em", 1},
    {8, "Ab/Fm", -4},
    {9, "A/F#m", 3},
    {10, "Bb/Gm", -2},
    {11, "B/G#m", 5},
}};

// The key signature's stored byte read as a signed count (255 is -1).
int SignedSharps(uint8_t sharpsByte);
// The count as the byte stored for it (-1 is 255); error 6 outside -7..7.
uint8_t SharpsByte(int sharps);

// KeyName for a key signature: its name, or "None" outside -7..7 (as for a
// file without key signature).
std::string KeyNameForSharps(int sharps);

// The pitch class of a key name, looked up with surrounding blanks removed
// and case counting; 0 for a name the table does not hold ("None").
int PitchClassOfKeyName(std::string_view keyName);

// (pitchClass + semitones) mod 12, in 0..11.
int ShiftedPitchClass(int pitchClass, int semitones);

// The name of the key that a shift of the current key would give.
std::string NewKeyName(std::string_view keyName, int semitones);

}  // namespace kantibo
