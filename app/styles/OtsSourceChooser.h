#pragma once

// What the "Add One Touch Settings" window does: list the style files of
// the one-touch-settings source folder and add the settings of the one the
// user picks.

#include <optional>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/TableReread.h"
#include "foundation/UiPort.h"
#include "styles/AddOneTouchSettings.h"

namespace kantibo {

// The names of the files in OtsSource whose last three characters, in lower
// case, are sty, pcs, bcs, sst, prs or pst, in listing order. With
// `fallBackToProgramFolder` (the window opening), a folder without any makes
// OtsSource the program folder and lists its ".sty" files instead. A folder
// that does not exist lists nothing.
std::vector<std::string> ListOtsSourceStyles(KantiboModule1& m, const std::string& programFolder,
                                             bool fallBackToProgramFolder);

// A double click on `name` (empty: nothing selected, which shows "Please
// select a file to use", changes nothing and gives no outcome): OtsSourceFile becomes the
// folder joined with the name, then AddOTS, the read pass (`reread`) and
// ProcessOTS run in this order. The window lists OtsVoices afterwards, and closes itself
// when the outcome is AddOtsOutcome::SourceDamaged.
std::optional<AddOtsOutcome> AddOtsFromChosenStyle(KantiboModule1& m, UiPort& ui, const std::string& name,
                                                   const TableReread& reread);

}  // namespace kantibo
