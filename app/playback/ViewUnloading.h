#pragma once

#include <array>
#include <string>

#include "foundation/UiPort.h"
#include "playback/ViewWindows.h"

namespace kantibo {

// The windows that show data of the current file, in the order they are
// unloaded. The main window, the compact player, the voice view and the
// information viewer are not among them.
inline constexpr std::array<const char*, 20> kViewFormsToUnload = {
    "frmSearch",     "frmOTS",        "frmFixes",        "frmVolume",      "frmMarkerView",
    "frmOtsView",    "frmLyricView",  "frmMidiList",     "frmAbout",       "frmOptions",
    "frmBatch",      "frmAutoPanSetup", "frmMfdView",    "frmPanView",     "frmTempoView",
    "frmCasmView",   "frmEffectsView", "frmBrowser",     "frmIconView",    "frmPad",
};

// Unloads each of those windows that is loaded, so that its next use builds
// it afresh from the current tables.
void UnloadViewForms(ViewWindows& views);

// A yes/no question (exclamation icon, No the default button): "Yes" or "No".
std::string AskYesNo(UiPort& ui, const std::string& message);

}  // namespace kantibo
