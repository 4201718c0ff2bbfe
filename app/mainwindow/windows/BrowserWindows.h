#pragma once

#include <QPointer>
#include <string>
#include <vector>

#include "mainwindow/windows/frmBrowser.h"

namespace kantibo {

// The open browser windows. Each opening makes one more window (the window
// registry holds one window per name, so the browsers have an owner of
// their own); a window deletes itself when it is closed, and those still
// open close with the main window.
class BrowserWindows {
public:
    explicit BrowserWindows(BrowserServices services) : services_(std::move(services)) {}
    ~BrowserWindows();
    BrowserWindows(const BrowserWindows&) = delete;
    BrowserWindows& operator=(const BrowserWindows&) = delete;

    // A new window on the address, shown, not modal.
    frmBrowser* Open(const std::string& address);
    // The windows not closed yet (shown or hidden), oldest first.
    std::vector<frmBrowser*> OpenWindows() const;
    // Closes every open window; each stores its place.
    void CloseAll();

private:
    BrowserServices services_;
    std::vector<QPointer<frmBrowser>> windows_;
};

}  // namespace kantibo
