#pragma once

// The controller kinds QZ_InsertController knows, with their numbers. The
// RPN, NRPN and data-entry numbers are left out on purpose: a controller 101
// inserted this way is a plain controller, not the start of an RPN group.

#include <array>
#include <cstdint>
#include <optional>

#include "QZ_midifile.h"

namespace qz {

struct InsertControllerKind {
    uint32_t kind;
    int32_t number;
};

inline constexpr std::array<InsertControllerKind, 31> kInsertControllerKinds{{
    {QZ_BANK_SELECT_MSB, 0},
    {QZ_MODULATION, 1},
    {QZ_BREATH, 2},
    {QZ_PORTAMENTO_TIME, 5},
    {QZ_MAIN_VOLUME, 7},
    {QZ_PANPOT, 10},
    {QZ_EXPRESSION, 11},
    {QZ_BANK_SELECT_LSB, 32},
    {QZ_SUSTAIN, 64},
    {QZ_PORTAMENTO, 65},
    {QZ_SOSTENUTO, 66},
    {QZ_SOFT_PEDAL, 67},
    {QZ_HARMONIC_CONTENT, 71},
    {QZ_RELEASE_TIME, 72},
    {QZ_ATTACK_TIME, 73},
    {QZ_BRIGHTNESS, 74},
    {QZ_DECAY_TIME, 75},
    {QZ_VIBRATO_RATE, 76},
    {QZ_VIBRATO_DEPTH, 77},
    {QZ_VIBRATO_DELAY, 78},
    {QZ_PORTAMENTO_CONTROL, 84},
    {QZ_REVERB_SEND_LEVEL, 91},
    {QZ_CHORUS_SEND_LEVEL, 93},
    {QZ_VARIATION_SEND_LEVEL, 94},
    {QZ_ALL_SOUND_OFF, 120},
    {QZ_RESET_ALL_CONTROLLERS, 121},
    {QZ_ALL_NOTES_OFF, 123},
    {QZ_OMNI_OFF, 124},
    {QZ_OMNI_ON, 125},
    {QZ_MONO, 126},
    {QZ_POLY, 127},
}};

inline constexpr std::optional<int32_t> InsertControllerNumberOf(uint32_t kind) {
    for (const auto& row : kInsertControllerKinds)
        if (row.kind == kind) return row.number;
    return std::nullopt;
}

// The kind of a controller number 0..127; QZ_CONTROLLER_TYPE for a number
// the table does not name.
inline constexpr uint32_t InsertControllerKindOf(int32_t number) {
    for (const auto& row : kInsertControllerKinds)
        if (row.number == number) return row.kind;
    return QZ_CONTROLLER_TYPE;
}

}  // namespace qz
