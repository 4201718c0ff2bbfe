/*
 * Sorts target model names and voice mode strings into groups by exact, case-sensitive comparison
 * against fixed lists. These predicates are what the Mega Voice, Panel and voice list code branch
 * on.
 */
#include "voices/ModelGroups.h"

#include <algorithm>
#include <array>

namespace kantibo {

namespace {

// A linear search that compares the whole name with each entry, so a model named with a trailing
// blank matches none.
template <size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr std::array<std::string_view, 9> kOlderPanelModels = {
    "PSR-9000", "PSR-2000", "PSR-740", "PSR-1000", "PSR-2100", "PSR-1100", "PSR-1500", "PSR-550", "PSR-450",
};
// TYROS2 counts as a Mega Voice model here, although MegaVoiceTableFor picks no table for it in
// the Panel modes.
constexpr std::array<std::string_view, 4> kMegaVoiceModels = {"TYROS", "PSR-3000", "TYROS2", "PSR-S900"};

}  // namespace

bool UsesMegaVoicePanelTable(std::string_view model) { return model == "TYROS" || model == "PSR-3000"; }

bool IsOlderPanelModel(std::string_view model) { return OneOf(kOlderPanelModels, model); }

bool IsMegaVoiceModel(std::string_view model) { return OneOf(kMegaVoiceModels, model); }

// Both sound card names also share the "XG Sound Card" voice list file in VoiceListFileName.
bool IsSoundCard(std::string_view model) { return model == kGmSoundCardModel || model == kXgSoundCardModel; }

bool IsPanelVoiceMode(std::string_view voiceMode) { return voiceMode == "Panel" || voiceMode == "Panel+XG"; }

// Exactly four strings count as converting: "Panel", "Panel+XG", "XG" and "GM".
bool IsConvertingVoiceMode(std::string_view voiceMode) {
    return IsPanelVoiceMode(voiceMode) || voiceMode == "XG" || voiceMode == "GM";
}

}  // namespace kantibo
