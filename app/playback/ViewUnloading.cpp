/*
 * Unloads the listed view windows in order, and turns a yes/no answer into text.
 */
#include "playback/ViewUnloading.h"

namespace kantibo {

void UnloadViewForms(ViewWindows& views) {
    for (const char* name : kViewFormsToUnload) views.Unload(name);
}

std::string AskYesNo(UiPort& ui, const std::string& message) { return ui.AskYesNo(message) ? "Yes" : "No"; }

}  // namespace kantibo
