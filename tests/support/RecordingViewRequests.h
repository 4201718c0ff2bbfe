#pragma once

#include "foundation/ViewWindowsPort.h"

namespace kantibo::test {

// Counts what processing asks of the other windows.
class RecordingViewRequests : public ViewWindowsPort {
public:
    void UnloadViewForms() override { ++unloads; }
    void ShowOtsChooser() override { ++otsChoosers; }

    int unloads = 0;
    int otsChoosers = 0;
};

}  // namespace kantibo::test
