#pragma once

#include "CMenuItem.h"
#include "SystemColors.h"

#include <QAction>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace torvane {

class Torvane;

// Menu flag values the conversion compares and applies.
enum MenuFlags : int {
    MF_STRING = 0,
    MF_GRAYED = 1,
    MF_DISABLED = 2,
    MF_CHECKED = 8,
    MF_POPUP = 0x10,
    MF_OWNERDRAW = 0x100,
    MF_SEPARATOR = 0x800,
};

// The dynamic property of an action that holds the item number of its
// converted position: Qt's counterpart of a menu item's item data.
inline constexpr const char* kItemDataProperty = "torvaneItemData";

// Turns the positions of menus and menu bars into items the control draws
// and keeps their item objects current. A position is a visible action of
// the menu, counted from 0.
class MenuConverter {
public:
    explicit MenuConverter(Torvane& control) : control_(control) {}

    static QList<QAction*> Positions(const QWidget* menu);
    static QAction* ActionAt(const QWidget* menu, int position);
    // The position's text as the menu shows it: the caption and, after a
    // TAB, the shortcut.
    static QString GetMenuCaptionText(const QWidget* menu, int position);
    // The position's state: checked, grayed and disabled, separator, and for
    // a submenu the popup flag with the submenu's item count in the second
    // byte; -1 for a position that does not exist.
    static int GetMenuState(const QWidget* menu, int position);
    static bool HasSubMenu(const QWidget* menu, int position);

    void ProcessPopupMenu(QObject* window, QWidget* menu, int parentId, bool isTopLevel, bool isSystemMenu);
    void ProcessMenuBar(QWidget* bar);
    MenuItemPtr FixMenuItemStyle(QObject* window, QWidget* menu, int parentId, int position, bool isTopLevel,
                                 bool isFirst, bool isLast, bool isSystemMenu);
    MenuItemPtr FindMenuItemAt(const QWidget* menu, int position) const;
    MenuItemPtr ItemOf(const QAction* action) const;
    // Gives the menu's positions, and those of its submenus, back to the
    // style's own drawing and drops their items, at once: for menus the
    // control stops drawing for good.
    void RestoreMenuItems(QWidget* menu);
    // The same for a menu bar the control keeps watching; while refreshes
    // are locked the bar keeps its layout and picture until the release.
    void RestoreMenuBar(QWidget* bar);
    PicturePtr GetItemPicture(CMenuItem& item, int language, bool isPopupItem);

    // A menu bar is repainted, at once or, while refreshes are locked, at
    // the release.
    void RepaintBar(QWidget* bar);
    // Lays out and paints a menu bar as the changes held for it while
    // refreshes were locked ask; ReleaseHeldBars does so for every bar.
    // Nothing while the lock is still on.
    void ReleaseHeldBar(QWidget* bar);
    void ReleaseHeldBars();

    // The colour the menu bar's empty area is filled with; none: the
    // style's own.
    std::optional<OleColor> BarBackground() const { return barBackground_; }
    void ClearBarBackground() { barBackground_.reset(); }
    int ItemCounter() const { return counter_; }

private:
    void AddToMenuItemCollection(const MenuItemPtr& item);
    // The menu measures its positions again, as after a modified position.
    static void Relayout(QWidget* menu);
    // Runs the menu's positions from right to left while the control's
    // RightToLeft is on, and gives it its own direction back after.
    static void Mirror(QWidget* menu, bool rightToLeft);
    // Mirror and Relayout for a menu bar: each repaints the bar, so while
    // refreshes are locked they are held for it instead.
    void MirrorBar(QWidget* bar, bool rightToLeft);
    void RelayoutBar(QWidget* bar);
    // Takes the menu's item data and items away; true when it had some.
    bool DropItems(QWidget* menu);

    // What a menu bar is owed from changes made while refreshes were locked.
    struct HeldBar {
        QPointer<QWidget> bar;
        std::optional<bool> rightToLeft;
        bool relayout = false;
        bool repaint = false;
    };
    HeldBar* FindHeld(const QWidget* bar);
    HeldBar& Hold(QWidget* bar);
    void Apply(const HeldBar& held);

    Torvane& control_;
    int counter_ = 1000;
    bool modified_ = false;
    std::optional<OleColor> barBackground_;
    std::vector<HeldBar> heldBars_;
};

}  // namespace torvane
