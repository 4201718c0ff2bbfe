/*
 * Maps highlight-style and language values to display names by indexing fixed tables.
 */
#include "Enumerations.h"

#include <array>
#include <cstddef>

namespace torvane {

const char* HighlightName(int style)
{
    // The index is the tnHighlight value, so the order must follow that enum.
    static constexpr std::array<const char*, 11> kNames = {
        "Plain",
        "Horizontal Left To Right",
        "Horizontal Right To Left",
        "Horizontal Center",
        "Vertical Top To Bottom",
        "Vertical Bottom To Top",
        "Vertical Center",
        "Diagonal",
        "Radial",
        "XP",
        "Office 2003",
    };
    // Out-of-range values, negatives included, give an empty string, never a null pointer.
    return (style >= 0 && style < static_cast<int>(kNames.size())) ? kNames[static_cast<size_t>(style)] : "";
}

const char* LanguageName(int language)
{
    // The index is the tnLanguage value, so Russian stays last at 10, after Auto.
    static constexpr std::array<const char*, 11> kNames = {
        "English",
        "Korean",
        "Japanese",
        "Italian",
        "French",
        "Spanish",
        "German",
        "Chinese(Traditional)",
        "Chinese(Simplified)",
        "Auto",
        "Russian",
    };
    return (language >= 0 && language < static_cast<int>(kNames.size())) ? kNames[static_cast<size_t>(language)] : "";
}

}  // namespace torvane
