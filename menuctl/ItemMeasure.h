#pragma once

#include "CMenuItem.h"
#include "MenuItemCollection.h"
#include "PaintSettings.h"

#include <QSize>
#include <functional>

namespace torvane {

// System metrics the measurement reads: the menu-bar height (SM_CYMENU),
// the check-mark width (SM_CXMENUCHECK).
struct MenuMetrics {
    int cyMenu = 19;
    int cxMenuCheck = 13;
};

inline constexpr int kMeasureMargin = 4;

// Width and height of a text drawn in the font and language, as the item
// painter draws it (access-key markers take no room).
QSize GetTextRect(const FontObject* font, int language, const QString& text, const PaintSettings& s);
// Measures the item's caption and shortcut afresh.
void RemeasureItem(CMenuItem& item, const PaintSettings& s);

int GetMenuItemHeight(const MenuItemCollection& items, const MenuMetrics& m);
int GetWidestCaption(const MenuItemCollection& items, const CMenuItem& item);
int GetWidestShortcut(const MenuItemCollection& items, const CMenuItem& item);
int GetPictureColumnWidth(const MenuItemCollection& items, const CMenuItem& item, const PaintSettings& s,
                          const MenuMetrics& m);

using ItemSizeHook = std::function<void(CMenuItem& item, int& itemWidth, int& itemHeight)>;

// The size the menu gets for one item; no item gives 4 x 1 menu heights.
// The host may change the size through the hook before the border is
// added.
QSize MeasureMenuItem(CMenuItem* item, const MenuItemCollection& items, const PaintSettings& s, const MenuMetrics& m,
                      const ItemSizeHook& setMenuItemSize = {});

}  // namespace torvane
