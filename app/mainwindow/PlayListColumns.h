#pragma once

#include <array>
#include <string_view>

namespace kantibo {

// The play list's twelve columns in order: caption (its blanks set the
// visible width once the columns are sized to their captions), width at
// creation in twips, centred or left, and the tag that chooses how the
// column sorts.
struct PlayListColumnLayout {
    std::string_view caption;
    int widthTwips;
    bool centred;
    std::string_view tag;
};

inline constexpr std::array<PlayListColumnLayout, 12> kPlayListColumns = {{
    {"    #    ", 600, false, ""},
    {"Song or Style File Name", 2400, false, ""},
    {"        Location         ", 1800, true, ""},
    {"     Size      ", 1200, true, "NUMBER"},
    {"      Date      ", 1200, true, "DATE"},
    {"Tempo", 700, true, "NUMBER"},
    {"  TS  ", 600, true, ""},
    {"  Key ", 700, true, ""},
    {" Copyright ", 1000, false, ""},
    {"Mega?", 700, true, ""},
    {"Type", 600, true, ""},
    {"Var", 800, true, ""},
}};

}  // namespace kantibo
