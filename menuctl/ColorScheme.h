#pragma once

#include "Enumerations.h"
#include "SystemColors.h"

#include <array>

namespace torvane {

// The ten colour entries, in the order the control keeps and saves them.
enum class ColorEntry : int {
    MenuBackground,
    BitmapBackground,
    MenuBarBackground,
    TextColor,
    DisabledTextColor,
    HighlightedTextColor,
    MenuHighlight,
    MenuHighlightBorder,
    TootipBackground,
    TootipTextColor,
};
inline constexpr int kColorEntryCount = 10;

const char* ColorEntryName(ColorEntry entry);

using ColorSet = std::array<OleColor, kColorEntryCount>;

inline OleColor& At(ColorSet& set, ColorEntry e)
{
    return set[static_cast<size_t>(e)];
}
inline OleColor At(const ColorSet& set, ColorEntry e)
{
    return set[static_cast<size_t>(e)];
}

// The scheme the control derives from the system colours, the operating
// system and the highlight style.
ColorSet InitColorScheme(int highlightStyle, const SystemColors& system, const OsProfile& os);

}  // namespace torvane
