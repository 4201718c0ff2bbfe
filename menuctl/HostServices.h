#pragma once

#include "SystemColors.h"

#include <QWidget>
#include <cstdint>

namespace torvane {

enum class TooltipDelay { Autopop, Initial, Reshow };

// What the control asks of the windows it is attached to: menu-bar
// refreshes, the system look while disabled, and the tooltip window. The
// hosting layer supplies these once the control sits on a window; until
// then nothing is there to refresh and every call does nothing.
class HostServices {
public:
    virtual ~HostServices() = default;
    virtual void AttachToHostWindow() {}
    // Converts the window's menu bar again and redraws it unless the
    // control's LockRefresh is on.
    virtual void RefreshMenuBar(QWidget* window) { (void)window; }
    virtual void RedrawMenuBar(QWidget* window) { (void)window; }
    virtual void RequestMenuBarRefresh() {}
    // Gives a window's menus the system's own look again.
    virtual void SetMenuBackgroundBrush(QWidget* window) { (void)window; }
    // The lock is lifted: every menu bar whose layout or picture changed
    // meanwhile is laid out and painted once.
    virtual void ReleaseHeldMenuBars() {}
    virtual bool TooltipExists() const { return false; }
    virtual void SetTooltipActive(bool active) { (void)active; }
    virtual void SetTooltipBalloon(bool balloon) { (void)balloon; }
    virtual void SetTooltipDelay(TooltipDelay which, int16_t milliseconds)
    {
        (void)which;
        (void)milliseconds;
    }
    virtual void SetTooltipTextColor(OleColor resolved) { (void)resolved; }
    virtual void SetTooltipBackColor(OleColor resolved) { (void)resolved; }
};

}  // namespace torvane
