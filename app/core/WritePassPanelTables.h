#pragma once

// The Panel-mode tables of the write pass for TYROS, PSR-3000, PSR-S900 and
// TYROS2: which standard voices get a fixed replacement, with the Mega Voice
// option off (P0) and on (P1). A code no row lists goes to ProcessPanel.

#include <array>
#include <string_view>

namespace kantibo {

// A byte the row leaves alone.
inline constexpr int kKeepByte = -1;

struct PanelTableRow {
    std::array<const char*, 3> codes;  // unused places stay null
    int msb;
    int lsb;
    int program;
};

// Standard voices kept standard.
inline constexpr std::array<PanelTableRow, 3> kPanelTableP0 = {{
    {{"000112000", "000000000"}, kKeepByte, 113, kKeepByte},
    {{"000113024"}, 0, 116, 24},
    {{"000112024"}, 0, 115, 24},
}};

// Standard voices replaced by Mega Voices.
inline constexpr std::array<PanelTableRow, 13> kPanelTableP1 = {{
    {{"000112000", "000000000"}, kKeepByte, 113, kKeepByte},
    {{"000113024"}, 8, 0, 2},
    {{"000113025"}, 8, 1, 2},
    {{"000112024"}, 0, 115, 24},
    {{"000112025", "000000025"}, 8, 0, 1},
    {{"000116025", "000117025", "000118025"}, 8, 0, 1},
    {{"000035025"}, 8, 1, 2},
    {{"000112027", "000000027"}, 8, 0, 3},
    {{"000112029", "000000029"}, 8, 0, 4},
    {{"000112032", "000000032"}, 8, 0, 16},
    {{"000112033", "000000033"}, 8, 0, 17},
    {{"000112034", "000000034"}, 8, 0, 18},
    {{"000112035", "000000035"}, 8, 0, 19},
}};

template <size_t N>
constexpr const PanelTableRow* FindPanelTableRow(const std::array<PanelTableRow, N>& table, std::string_view code) {
    for (const auto& row : table) {
        for (const char* listed : row.codes) {
            if (listed != nullptr && std::string_view(listed) == code) return &row;
        }
    }
    return nullptr;
}

}  // namespace kantibo
