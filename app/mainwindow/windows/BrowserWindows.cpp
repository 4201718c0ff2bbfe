/*
 * Keeps guarded pointers to the browser windows it creates. A pointer turns null when its window
 * deletes itself; Open prunes those, while OpenWindows and CloseAll skip them.
 */
#include "mainwindow/windows/BrowserWindows.h"

#include <algorithm>

namespace kantibo {

BrowserWindows::~BrowserWindows() {
    CloseAll();
    // Closed windows delete themselves later; the services they use go now.
    for (const QPointer<frmBrowser>& window : windows_) delete window.data();
}

frmBrowser* BrowserWindows::Open(const std::string& address) {
    // Dead pointers are dropped first, so the list does not grow with every open.
    std::erase_if(windows_, [](const QPointer<frmBrowser>& window) { return window.isNull(); });
    auto* window = new frmBrowser(services_, address);
    windows_.emplace_back(window);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

std::vector<frmBrowser*> BrowserWindows::OpenWindows() const {
    std::vector<frmBrowser*> open;
    for (const QPointer<frmBrowser>& window : windows_)
        if (window) open.push_back(window.data());
    return open;
}

void BrowserWindows::CloseAll() {
    for (const QPointer<frmBrowser>& window : windows_)
        if (window) window->close();
}

}  // namespace kantibo
