#pragma once

#include <array>
#include <string_view>

namespace kantibo {

// The compact player's tool bar, without captions. Position counts
// separators, as the main window's Play and Repeat followers expect; the
// picture is an index into the tool-bar picture lists.
struct CompactPlayBarEntry {
    int position;
    std::string_view key;
    std::string_view tooltip;
    int picture;
};

inline constexpr int kCompactPlayBarPlaces = 10;
inline constexpr int kCompactPlayPosition = 1;
inline constexpr int kCompactRepeatPosition = 8;

inline constexpr std::array<CompactPlayBarEntry, 7> kCompactPlayBarButtons = {{
    {1, "Play", "Play", 15},
    {2, "Stop", "Stop", 16},
    {4, "Next", "Next", 18},
    {5, "Back", "Back", 17},
    {6, "PlayAll", "PlayAll", 19},
    {8, "Repeat", "Repeat", 20},
    {10, "Batch", "Batch Process", 21},
}};

// The strip's fixed size: whatever the user drags, it snaps back.
inline constexpr int kCompactPlayerWidthTwips = 10600;
inline constexpr int kCompactPlayerHeightTwips = 640;
// Its top edge when no saved place is used.
inline constexpr int kCompactPlayerTopTwips = 20;

}  // namespace kantibo
