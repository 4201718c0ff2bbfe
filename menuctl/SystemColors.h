#pragma once

#include <QPalette>
#include <array>
#include <cstdint>

namespace torvane {

// Colour values of the control: 0x00BBGGRR with red in the low byte, or,
// with the top bit set, a reference to a system colour by its index.
using OleColor = int32_t;

inline constexpr OleColor Rgb(int red, int green, int blue)
{
    return static_cast<OleColor>((blue << 16) | (green << 8) | red);
}
inline constexpr OleColor SystemColorRef(int index)
{
    return static_cast<OleColor>(0x80000000u | static_cast<uint32_t>(index));
}
inline constexpr OleColor kColorNotSet = -1;

// The system colour indices the control uses.
enum SysColorIndex : int {
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_MENUTEXT = 7,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_MENUBAR = 30,
};

// The system colour table, by index, as plain RGB values. Injected so the
// scheme can be computed for any desktop, and filled from Qt's palette for
// the real one.
class SystemColors {
public:
    static constexpr int kCount = 31;

    // The grey desktop of the classic look: menu and button faces
    // RGB(212, 208, 200), white highlighted text, navy highlight.
    static SystemColors Classic();
    static SystemColors FromPalette(const QPalette& palette);

    OleColor Get(int index) const;
    void Set(int index, OleColor rgb);

private:
    std::array<OleColor, kCount> colors_{};
};

// Operating-system facts the scheme looks at; on this platform a fixed
// profile that tests can change.
struct OsProfile {
    double version = 6.1;
    bool flatMenus = false;
    bool legacyNt = false;  // Windows 95, NT 3.x or NT 4
};

}  // namespace torvane
