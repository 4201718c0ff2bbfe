#pragma once

// The rows of the one-touch-settings lists (the view and the chooser): one
// row per part of OtsVoices, numbered by one-touch setting. Texts are as
// shown (UTF-8).

#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

struct OtsViewRow {
    std::string otsNumber;  // seven blanks and the setting's number on a Right1/Main row, else empty
    std::string part;       // "Right1/Main", "Right2/Layer", "Right3", "Left"
    std::string voice;      // "name    [code]", or "[code]" when the target list lacks the code
};

// LoadOTSView: the entries of OtsVoices up to the first empty one. A setting
// begins with its Right1/Main part (channel 1). A part on another channel
// than 1 to 4 is named by its channel ("Channel 7"). Errors are reported
// with the label "LoadOTSView"; the rows made so far are kept.
std::vector<OtsViewRow> LoadOTSView(const KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
