#pragma once

// Copies the one-touch-settings chunk of another style (OtsSourceFile) into
// the loaded style, right behind its CASM chunk.

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

enum class AddOtsOutcome {
    Added,
    NoCasm,            // the loaded style has no CASM chunk
    SourceMissing,     // the source file is missing or unreadable
    SourceWithoutOts,  // the source has no one-touch settings
    SourceDamaged,     // a chunk runs past its file's end: the chooser closes
    Failed,            // any other error, reported with the label "AddOTS"
};

// The loaded style becomes its bytes up to the end of its CASM chunk followed
// by the source's whole one-touch-settings chunk; whatever followed the CASM
// chunk before (one-touch settings, music finder records) is dropped. Sets
// OtsStart and OtsEnd to the added chunk and EditFlags entry 5. Calls
// GetChannels("Main A"), which refills the CASM tables. On every other
// outcome FileImage, OtsStart, OtsEnd and TrackLength are as before; the
// messages are shown unless BatchRunning is set, except the one for a
// damaged chunk.
AddOtsOutcome AddOTS(KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
