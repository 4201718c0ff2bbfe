#pragma once

#include <optional>
#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

inline constexpr const char* kOptionsFileName = "KantiboOptions.ini";

// What the options file says about the main window's controls; the window
// applies these (selecting a list entry runs the list's own handler).
struct OptionsControls {
    int voiceModeIndex = 1;               // entry of the voice-mode list (0 = "Panel")
    std::optional<int> modelIndex;        // entry of the model list; none: nothing selected
    std::optional<int> volumeSlider;      // the PC-volume slider, 1 .. 100
    std::optional<bool> restoreDefaultPositions;  // the menu item "&Restore default form positions"
};

// Reads KantiboOptions.ini from the program folder into the options of the
// state and returns what it says of the controls. A missing file or a short
// file turns DisableCat, AutoSet, AutoSetVolandMix and WantOTS on and takes
// the defaults for the missing lines. Entries beyond the lists' lengths are
// ignored (the list keeps its entry).
OptionsControls ReadOptionsFile(KantiboModule1& m, UiPort& ui, const std::string& programFolder);

// The 24 lines, CR LF after each, as the program writes them.
std::string FormatOptionsFile(const KantiboModule1& m, const OptionsControls& controls);

// Writes the file whole through a temporary file; a failure is reported
// with the label "WriteOptions" and the old file stays as it was.
bool WriteOptionsFile(const KantiboModule1& m, UiPort& ui, const OptionsControls& controls,
                      const std::string& programFolder);

// The leading number of a text as the standard conversion reads it: the
// number at its start, 0 when it starts with none.
double LeadingNumber(const std::string& text);

}  // namespace kantibo
