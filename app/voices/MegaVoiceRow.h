#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace kantibo {

// One row of a Mega Voice substitution table: the Mega Voice codes that
// share one replacement, the bank MSB, bank LSB and program written, and the
// program the write pass then takes as the channel's program. The recorded
// program differs from the written one in a few rows on purpose.
struct MegaVoiceRow {
    std::array<const char*, 7> codes;  // unused places stay null
    int msb;
    int lsb;
    int program;
    int recordedProgram;
};

// ConvertMegaVoiceS900 leaves the channel's program as read from the file.
inline constexpr int kProgramNotRecorded = -1;

// The row listing the code, or nullptr.
constexpr const MegaVoiceRow* FindMegaVoiceRow(std::span<const MegaVoiceRow> table, std::string_view code) {
    for (const auto& row : table) {
        for (const char* listed : row.codes) {
            if (listed != nullptr && std::string_view(listed) == code) return &row;
        }
    }
    return nullptr;
}

constexpr size_t CountMegaVoiceCodes(std::span<const MegaVoiceRow> table) {
    size_t count = 0;
    for (const auto& row : table) {
        for (const char* listed : row.codes) count += listed != nullptr ? 1 : 0;
    }
    return count;
}

// Every code a Mega Voice (nine digits beginning "008", with LSB and
// program data bytes), listed once in the table, and every written value a
// MIDI data byte. Checked at compile time beside each table.
constexpr bool MegaVoiceTableIsWellFormed(std::span<const MegaVoiceRow> table) {
    auto isDataByte = [](int v) { return v >= 0 && v <= 127; };
    auto isMegaCode = [](std::string_view code) {
        if (code.size() != 9 || code.substr(0, 3) != "008") return false;
        for (char c : code) {
            if (c < '0' || c > '9') return false;
        }
        return (code[3] - '0') * 100 + (code[4] - '0') * 10 + (code[5] - '0') <= 127 &&
               (code[6] - '0') * 100 + (code[7] - '0') * 10 + (code[8] - '0') <= 127;
    };
    for (const auto& row : table) {
        if (!isDataByte(row.msb) || !isDataByte(row.lsb) || !isDataByte(row.program)) return false;
        if (row.recordedProgram != kProgramNotRecorded && !isDataByte(row.recordedProgram)) return false;
        if (row.codes[0] == nullptr) return false;
        for (const char* listed : row.codes) {
            if (listed == nullptr) continue;
            if (!isMegaCode(listed)) return false;
            size_t seen = 0;
            for (const auto& other : table) {
                for (const char* code : other.codes) {
                    seen += code != nullptr && std::string_view(code) == std::string_view(listed) ? 1 : 0;
                }
            }
            if (seen != 1) return false;
        }
    }
    return true;
}

}  // namespace kantibo
