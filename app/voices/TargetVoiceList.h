#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// The voice view's voice choice as the catalogue fills it: the first entry
// "Select Voice", then the voices that pass the type filter, each shown as
// name (as shown, UTF-8), five blanks and the bracketed code, with the
// code's value as item data ("008000001" gives 8000001).
struct VoiceComboEntry {
    std::string text;
    int32_t itemData = 0;
};

struct VoiceComboList {
    std::vector<VoiceComboEntry> entries;
    int selected = -1;  // set to 0 once a load has completed
    std::string voiceType;  // the type filter of the last load; empty before one
};

inline constexpr const char* kSelectVoiceEntry = "Select Voice";

// "<model>.dat"; both sound cards share "XG Sound Card.dat".
std::string VoiceListFileName(const std::string& model);

// Whether a voice of that name goes into the combo for the voice type shown
// on the voice view's type button ("All Types", "Panel", "XG", "SART",
// "Mega", "GM2"). Case-sensitive.
bool VoiceTypeShows(const std::string& voiceType, const std::string& name);

// Reads the target model's voice list from the program folder into
// TargetCollection (every voice, keyed by code), VoiceNames and VoiceCodes
// (every voice in file order; at least 501 places, growing by 100, the
// places after the last voice empty) and the combo (filtered by voiceType).
// Lines are "name;code" ended by CR LF or LF, up to the first empty line.
// A missing file gives an empty list. A line without ";", with a code that is
// not nine digits of three data bytes, or with a code given before raises
// the run-time error (5, 13 or 457) naming the line; the voices before it
// stay loaded, and the combo keeps no selection.
void CreateTargetCollection(KantiboModule1& m, UiPort& ui, const std::string& programFolder, const std::string& model,
                            const std::string& voiceType, VoiceComboList& combo);

}  // namespace kantibo
