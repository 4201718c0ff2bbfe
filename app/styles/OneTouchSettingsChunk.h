#pragma once

// Finding and removing the one-touch-settings chunk that follows a style's
// CASM chunk.

#include "core/foundation/ModuleState.h"
#include "core/foundation/UiPort.h"

namespace kantibo {

// Sets TrackLength from bytes 18 to 21, then OtsStart (offset of the chunk's
// tag) and OtsEnd (offset of its last byte), both 0 when the style has none.
// The tag is "OTS" plus any fourth letter, looked for from 20 bytes before
// the CASM chunk's last byte to 30 bytes after it. ReadPos is left where the
// search stopped. Errors are reported with the label "HasOTS".
void HasOTS(KantiboModule1& m, UiPort& ui);

// Cuts FileImage right after the CASM chunk (dropping the one-touch settings
// and the music finder records behind it) and sets EditFlags entry 8. Uses
// the stored TrackLength. Without a CASM chunk in its place nothing changes;
// a CASM chunk whose length runs past the image is an error (label
// "Remove OTS") and leaves the image as it was.
void RemoveOTS(KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
