#pragma once

#include <array>
#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// The model list of the main window, item data 0 to 14.
inline constexpr std::array<const char*, 15> kInstrumentModels = {
    "TYROS2",   "TYROS",    "PSR-S900", "PSR-9000", "PSR-3000", "PSR-2000",      "PSR-2100",      "PSR-1500",
    "PSR-1000", "PSR-1100", "PSR-740",  "PSR-550",  "PSR-450",  "XG Sound Card", "GM Sound Card",
};

// The voice-mode list, item data 0 to 4; "Panel+XG" (entry 1) is chosen at start.
inline constexpr std::array<const char*, 5> kVoiceModes = {"Panel", "Panel+XG", "XG", "GM", "Unchanged"};
inline constexpr int kDefaultVoiceModeIndex = 1;

inline constexpr const char* kSourceVoiceFile = "Master.dat";

// Creates SourceCollection and fills it from Master.dat in the program
// folder: "<prefix+name>;<VoiceCode>" per line. A missing file gives an empty
// collection with no message; a line without ";" or a code given twice is
// reported with the label "CreateSourceCollection" and ends the load,
// keeping what was added.
void CreateSourceCollection(KantiboModule1& m, UiPort& ui, const std::string& programFolder);

// Releases the voice and icon collections at shut-down.
void ReleaseCollections(KantiboModule1& m);

// Creates the voice name and code lists with their first 501 places.
void CreateVoiceLists(KantiboModule1& m);

}  // namespace kantibo
