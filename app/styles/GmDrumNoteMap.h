#pragma once

// Drum notes of the keyboard's rhythm part that a General MIDI sound card
// has no sound for, and the General MIDI note played in their place.

#include <array>
#include <cstdint>

namespace kantibo {

struct DrumNoteReplacement {
    uint8_t note;
    uint8_t replacement;
};

inline constexpr std::array<DrumNoteReplacement, 25> kGmDrumNoteMap{{
    {13, 43},
    {14, 45},
    {15, 73},
    {16, 42},
    {17, 69}, {18, 69}, {26, 69}, {28, 69},
    {19, 76},
    {20, 62},
    {21, 80},
    {22, 81},
    {23, 68},
    {24, 75},
    {25, 70}, {27, 70},
    {29, 46},
    {30, 37}, {32, 37},
    {31, 38},
    {33, 35},
    {34, 40},
    {82, 89},
    {83, 54},
    {84, 58},
}};

// The note a General MIDI sound card plays for a rhythm-part note.
constexpr int GmDrumNote(int note) {
    for (const auto& row : kGmDrumNoteMap) {
        if (row.note == note) return row.replacement;
    }
    return note;
}

}  // namespace kantibo
