#pragma once

#include <string_view>

namespace kantibo {

// Target models and voice modes as the conversion tells them apart. Model
// names are the texts of the main window's model list, compared exactly.

inline constexpr std::string_view kGmSoundCardModel = "GM Sound Card";
inline constexpr std::string_view kXgSoundCardModel = "XG Sound Card";

// TYROS and PSR-3000: Mega Voices go through ConvertMegaVoicePanel.
bool UsesMegaVoicePanelTable(std::string_view model);
// The older keyboards (PSR-9000, PSR-2000, PSR-740, PSR-1000, PSR-2100,
// PSR-1100, PSR-1500, PSR-550, PSR-450): ConvertMegaVoicePanelOther.
bool IsOlderPanelModel(std::string_view model);
// TYROS, PSR-3000, TYROS2 and PSR-S900: the models that play Mega Voices
// and the two special drum kits "126000040" and "126000043" themselves.
bool IsMegaVoiceModel(std::string_view model);
bool IsSoundCard(std::string_view model);

// "Panel" or "Panel+XG".
bool IsPanelVoiceMode(std::string_view voiceMode);
// One of the four converting modes; anything else ("Unchanged", "Ignore")
// leaves voices as they are.
bool IsConvertingVoiceMode(std::string_view voiceMode);

}  // namespace kantibo
