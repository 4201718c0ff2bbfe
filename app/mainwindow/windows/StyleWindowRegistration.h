#pragma once

#include <functional>
#include <string>

#include "foundation/ModuleState.h"
#include "mainwindow/windows/WindowRegistry.h"
#include "playback/CommandContext.h"

namespace kantibo {

// Registers the style views: frmOtsView, frmOTS, frmMarkerView,
// frmCasmView, frmMfdView and frmIconView.
void RegisterStyleWindows(WindowRegistry& registry, KantiboModule1& m, CommandContext& ctx);

// The section audition behind the play bar's quick audition: plays a
// section with the marker view's Mute and Solo boxes (the view is loaded,
// hidden, when it is not).
std::function<void(KantiboModule1&, const std::string&)> MarkerViewSectionPlayer(WindowRegistry& registry,
                                                                                  CommandContext& ctx);

}  // namespace kantibo
