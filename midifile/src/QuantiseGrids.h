#pragma once

// Quantisation grids by their code: the grid is resolution × numerator /
// denominator ticks, in integer division.

#include <array>
#include <cstdint>
#include <optional>

namespace qz {

struct QuantiseGrid {
    int32_t code;
    int32_t numerator;
    int32_t denominator;
};

inline constexpr std::array<QuantiseGrid, 10> kQuantiseGrids{{
    {1, 4, 1},   // whole note
    {2, 2, 1},   // half
    {4, 1, 1},   // quarter
    {8, 1, 2},   // eighth
    {16, 1, 4},  // sixteenth
    {32, 1, 8},  // thirty-second
    {64, 1, 16}, // sixty-fourth
    {43, 2, 3},  // quarter triplet
    {23, 4, 3},  // half triplet
    {83, 4, 3},  // shares the half triplet's grid
}};

// The grid in ticks, or nothing for an unknown code.
inline constexpr std::optional<int64_t> QuantiseGridTicks(int32_t code, int32_t resolution) {
    for (const auto& grid : kQuantiseGrids)
        if (grid.code == code) return int64_t{resolution} * grid.numerator / grid.denominator;
    return std::nullopt;
}

}  // namespace qz
