#pragma once

#include "SystemColors.h"

#include <QImage>
#include <QPoint>
#include <functional>

namespace torvane {

// What the hosting layer asks of the desktop it runs on, injected so that
// every branch can be tried: the operating-system facts, the hot-tracking
// and keyboard-cue settings, the pointer, a picture of the screen and the
// menu animation switch.
//
// Parts of the original platform have no counterpart here and are left
// out on purpose: a QMainWindow is never a multiple-document frame or
// child (so the frame, client and child-activation paths do nothing), Qt
// gives no access to a window's system menu (never converted), and the
// operating-system version only chooses branches through `os`.
struct HostProfile {
    OsProfile os;
    bool hotTracking = true;
    bool keyboardCues = true;  // false: access keys are underlined only on request
    std::function<QPoint()> cursorPos;
    // The whole primary screen; a null image where the platform cannot
    // give one (shadows are then drawn flat).
    std::function<QImage()> captureScreen;
    // The menu animation switch. It is the application's own: the desktop's
    // setting is never touched.
    std::function<bool()> menuAnimation;
    std::function<void(bool)> setMenuAnimation;

    static HostProfile ForPlatform();
};

}  // namespace torvane
