#pragma once

// The rows of the marker view: every marker of the loaded file with its
// position.

#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

struct MarkerViewRow {
    std::string number;    // "001", "002" ...
    std::string position;  // the PositionText before the ";"
    std::string marker;    // the marker text after it, as shown (UTF-8)
};

// LoadMarkerView: the entries of MarkerList up to the first empty one. An
// entry without ";" ends the list through the error path (label
// "LoadMarkerView"); the rows made before it are kept.
std::vector<MarkerViewRow> LoadMarkerView(const KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
