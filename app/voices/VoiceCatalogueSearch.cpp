/*
 * Searches the voice view's catalogue entries by a piece of text, case ignored, preselects the
 * entry that matches a row's assigned voice, steps the type button through its fixed cycle of
 * voice types, and turns an entry's item data back into its nine-digit code.
 */
#include "voices/VoiceCatalogueSearch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace kantibo {
namespace {

constexpr std::array<const char*, 6> kVoiceTypeCycle = {"All Types", "Panel", "XG", "SART", "Mega", "GM2"};

bool SameLetter(char a, char b) {
    // The cast to unsigned char is needed because std::tolower is undefined for the negative char
    // values that bytes above 127, such as those in UTF-8 names, give.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    // An empty part matches any non-empty text, because std::search then returns the start of the
    // text.
    return std::search(text.begin(), text.end(), part.begin(), part.end(), SameLetter) != text.end();
}

std::optional<size_t> FindCatalogueEntry(const std::vector<std::string>& entries, std::string_view part,
                                         size_t from) {
    for (size_t i = from; i < entries.size(); ++i)
        if (ContainsIgnoringCase(entries[i], part)) return i;
    return std::nullopt;
}

size_t PreselectedCatalogueEntry(const std::vector<std::string>& entries, const std::string& assignedVoice) {
    const std::string prefix = assignedVoice.substr(0, assignedVoice.find('['));
    // A voice with no name, such as "[008000001]", gives an empty prefix, which matches entry 0,
    // "Select Voice".
    return FindCatalogueEntry(entries, prefix, 0).value_or(0);
}

std::string NextVoiceType(const std::string& current) {
    const auto at = std::find_if(kVoiceTypeCycle.begin(), kVoiceTypeCycle.end(),
                                 [&](const char* type) { return current == type; });
    // An unknown type, or the last one, "GM2", wraps round to "All Types".
    if (at == kVoiceTypeCycle.end() || at + 1 == kVoiceTypeCycle.end()) return kVoiceTypeCycle.front();
    return *(at + 1);
}

std::string CatalogueCode(int32_t itemData) {
    char text[16];
    // The code is padded to nine digits with zeros: 8000001 gives "008000001".
    std::snprintf(text, sizeof text, "%09d", static_cast<int>(itemData));
    return text;
}

}  // namespace kantibo
