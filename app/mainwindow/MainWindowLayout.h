#pragma once

#include <map>
#include <string>
#include <vector>

namespace kantibo {

// The main window's controls and where they sit, in twips, relative to
// their container (the window's inner area, a frame or a picture box).
inline constexpr int kDesignInnerWidth = 11970;
inline constexpr int kDesignInnerHeight = 9870;

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRect&) const = default;
};

struct ControlDesign {
    const char* name;
    const char* container;  // "" for the window itself
    TwipsRect place;
};

// Every visible control of the main window with its design place, parents
// before their children.
const std::vector<ControlDesign>& MainWindowDesign();

struct MainWindowLayout {
    std::map<std::string, TwipsRect> places;
    std::map<std::string, int> fontPoints;  // controls whose font size the step sets
};

// The design places with the design font sizes.
MainWindowLayout DesignLayout();

// The resize step for a window whose inner area is `innerHeight` twips
// high: the three rows of panels keep fixed heights and tops, the play list
// takes whatever height is left. Horizontal places are not touched (the
// window scales them with its width). A height that would come out
// negative is not applied and the control keeps its previous height.
void ApplyResizeStep(MainWindowLayout& layout, int innerHeight);

// A horizontal position or width scaled from the design width to the
// window's inner width.
int ScaleToWidth(int twips, int innerWidth);

// What the load step does with the window for the screen it opens on.
struct LoadPlacement {
    bool maximise = false;
    int height = 0;  // twips
};
LoadPlacement PlacementForScreen(int screenWidth, int screenHeight, int windowHeight);

// The default layout when "&Restore default form positions" is checked:
// 12,500 by 10,995 twips, 165 twips from the top, centred horizontally.
TwipsRect DefaultWindowPlace(int screenWidth);

}  // namespace kantibo
