#pragma once

// What the voice view, the voice search and the corrections report reach
// outside themselves, given to each by the main window when it registers
// them; hooks left empty do nothing.

#include <QString>
#include <functional>
#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"
#include "voices/TargetVoiceList.h"
#include "voices/VoiceEditHooks.h"
#include "voices/VoiceRowModel.h"

class QWidget;

namespace kantibo {

class SettingsStore;

inline constexpr const char* kVoiceViewName = "frmVoiceView";
inline constexpr const char* kVoiceSearchName = "frmSearch";
inline constexpr const char* kCorrectionsReportName = "frmFixes";

struct VoiceWindowServices {
    VoiceWindowServices(KantiboModule1& state, UiPort& port, VoiceRowModel& voiceRows, VoiceComboList& voiceChoice,
                        std::string folder)
        : m(state), ui(port), rows(voiceRows), catalogue(voiceChoice), programFolder(std::move(folder)) {}

    KantiboModule1& m;
    UiPort& ui;
    // The voice view's rows and the voice choice, kept by the application
    // while the view is closed.
    VoiceRowModel& rows;
    VoiceComboList& catalogue;
    std::string programFolder;
    SettingsStore* positions = nullptr;  // window positions; none kept without it
    // The main window's "&Restore default form positions" is checked.
    std::function<bool()> restoreDefaultPositions;
    VoiceEditHooks edits;
    // Shows another window by name and brings it to the front.
    std::function<void(const std::string& name)> showWindow;
    // Unloads another window by name, when it is loaded.
    std::function<void(const std::string& name)> unloadWindow;
    // Unloads the closing window itself once its handler has returned.
    std::function<void(QWidget* window)> unload;
};

// Restores the window's saved place unless default positions are asked
// for; then `defaultPlace` (in twips) when one is given.
void PlaceWindow(QWidget& window, const VoiceWindowServices& services, bool useDefault, int defaultLeftTwips = 0,
                 int defaultTopTwips = 0);
void StorePlace(const QWidget& window, const VoiceWindowServices& services);

}  // namespace kantibo
