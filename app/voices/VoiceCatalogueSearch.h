#pragma once

// Finding entries of the voice view's catalogue (the target model's voices
// as the voice choice lists them, entry 0 being "Select Voice") by a piece
// of their text, case ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kantibo {

// Whether `text` contains `part`, letters compared without regard to case.
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

// The first entry from `from` on whose text contains `part`, case ignored.
std::optional<size_t> FindCatalogueEntry(const std::vector<std::string>& entries, std::string_view part,
                                         size_t from);

// The entry a clicked row preselects: its "Assigned Voice" text up to the
// first "[" (trailing blanks included) is looked for from entry 0 up; no
// match, or a voice without a name, gives entry 0.
size_t PreselectedCatalogueEntry(const std::vector<std::string>& entries, const std::string& assignedVoice);

// The voice type after `current` on the type button: "All Types", "Panel",
// "XG", "SART", "Mega", "GM2" and round again.
std::string NextVoiceType(const std::string& current);

// An entry's item data as the nine-digit code ("8000001" -> "008000001").
std::string CatalogueCode(int32_t itemData);

}  // namespace kantibo
