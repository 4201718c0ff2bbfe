#pragma once

// Mega Voices (bank MSB 8) in one-touch settings and the voice each target
// model gets in their place. An empty cell leaves the voice unchanged.
// `setsProgram`: writing the row's voice also sets the channel's program.

#include <array>
#include <optional>
#include <string_view>

namespace kantibo {

struct OtsMegaVoiceRow {
    std::string_view source;
    std::string_view psrS900;
    std::string_view tyrosOrPsr3000;
    std::string_view otherModels;
    bool setsProgram;
};

// In the "every other model" column: the first of kHeldVoiceChoices that the
// target voice list holds, the last one when it holds neither of the others.
inline constexpr std::string_view kChooseHeldVoice = "choose";
inline constexpr std::array<std::string_view, 3> kHeldVoiceChoices{"000115027", "000125027", "000112027"};

// clang-format off
inline constexpr std::array<OtsMegaVoiceRow, 59> kOtsMegaVoiceTable{{
    // source        PSR-S900     TYROS, PSR-3000  every other model
    {"008000000", "", "008000003", "000112024", false},
    {"008000001", "", "", "000000025", false},
    {"008000002", "", "", "000000025", false},
    {"008000003", "", "", "000112027", false},
    {"008000004", "", "", "000112029", false},
    {"008000005", "", "", "000112030", false},
    {"008000016", "", "", "000112032", false},
    {"008000017", "", "", "000112033", false},
    {"008000018", "", "", "000112034", false},
    {"008000019", "", "", "000112035", false},
    {"008000048", "000114049", "000114049", "000114049", false},
    {"008000049", "000112048", "000112048", "000112048", false},
    {"008000056", "000112061", "000112061", "000112061", false},
    {"008000064", "", "000112056", "000112056", false},
    {"008000082", "", "000117066", "000117066", false},
    {"008001002", "", "", "000113025", false},
    {"008001003", "", "008000003", "000118027", false},
    {"008002003", "", "008000003", "000118027", false},
    {"008032000", "", "000116024", "000000024", false},
    {"008032001", "", "000117025", "000112025", false},
    {"008032003", "", "000114028", "000114028", false},
    {"008032004", "000112030", "000116029", "000112029", false},
    {"008032005", "", "000114029", "000113029", false},
    {"008032048", "000114048", "000114048", "000112048", false},
    {"008032049", "000117049", "000117049", "000113048", false},
    {"008032056", "000112061", "000112061", "000112061", false},
    {"008032064", "", "000115056", "000115056", true},
    {"008032082", "", "000113066", "000113066", false},
    {"008032112", "000112006", "000112006", "000112006", false},
    {"008032113", "000117016", "000118018", "000117018", false},
    {"008032120", "000113098", "000114093", "000114093", false},
    {"008033000", "", "000116024", "000113024", false},
    {"008033001", "", "000112025", "000112025", false},
    {"008033003", "", "000118027", "000118027", false},
    {"008033004", "", "000113029", "000113029", false},
    {"008033048", "000116048", "000116048", "000116048", false},
    {"008033056", "000112061", "000112061", "000112061", false},
    {"008033064", "", "000115056", "000115056", true},
    {"008033082", "", "000113066", "000113066", false},
    {"008033113", "000115018", "000117018", "000115018", false},
    {"008034000", "", "000116024", "000114024", false},
    {"008034003", "", "000121027", "000118027", false},
    {"008034048", "000116048", "000116048", "000116048", false},
    {"008034056", "000126061", "000126061", "000124061", false},
    {"008034064", "", "000115056", "000115056", true},
    {"008034082", "008033082", "000113066", "000113066", false},
    {"008035003", "", "000114028", "000114028", false},
    {"008035048", "000116048", "000116048", "000116048", false},
    {"008035056", "000126061", "000126061", "000124061", false},
    {"008035064", "000115056", "000115056", "000115056", true},
    {"008035082", "", "000113066", "000113066", false},
    {"008036003", "", "000115027", kChooseHeldVoice, false},
    {"008036056", "000124061", "000124061", "000116061", false},
    {"008036064", "000115056", "000115056", "000115056", true},
    {"008037003", "", "000112029", "000112029", false},
    {"008037056", "000113061", "000113061", "000113061", false},
    {"008037064", "", "000115056", "000115056", true},
    {"008038003", "", "000118027", "000118027", false},
    {"008038064", "", "000115056", "000115056", true},
}};
// clang-format on

// The row of a Mega Voice code, if the table lists it.
constexpr std::optional<OtsMegaVoiceRow> FindOtsMegaVoiceRow(std::string_view code) {
    for (const auto& row : kOtsMegaVoiceTable) {
        if (row.source == code) return row;
    }
    return std::nullopt;
}

}  // namespace kantibo
