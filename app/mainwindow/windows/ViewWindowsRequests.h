#pragma once

#include "foundation/ViewWindowsPort.h"
#include "mainwindow/windows/WindowRegistry.h"

namespace kantibo {

// What processing asks of the other windows, carried out by the registry.
class ViewWindowsRequests : public ViewWindowsPort {
public:
    explicit ViewWindowsRequests(WindowRegistry& registry) : registry_(registry) {}

    void UnloadViewForms() override { registry_.UnloadViewForms(); }
    void ShowOtsChooser() override { registry_.Show("frmOTS"); }

private:
    WindowRegistry& registry_;
};

}  // namespace kantibo
