#pragma once

namespace kantibo {

// What processing asks of the other windows. The main window's window
// registry implements it (mainwindow/windows/ViewWindowsRequests.h).
class ViewWindowsPort {
public:
    virtual ~ViewWindowsPort() = default;

    // Unloads the view windows before a file is processed again.
    virtual void UnloadViewForms() = 0;
    // Shows the one-touch-settings chooser without waiting for it.
    virtual void ShowOtsChooser() = 0;
};

}  // namespace kantibo
