#pragma once

#include <functional>

namespace kantibo {

struct KantiboModule1;
class UiPort;

// Runs the read pass over FileImage again so the tables describe the image
// as it now is; false when the pass failed. The pipeline hands it down to
// the modules below it whose changes to the image need fresh tables
// (core/ReadPass.h: RereadTables).
using TableReread = std::function<bool(KantiboModule1& m, UiPort& ui)>;

}  // namespace kantibo
