#pragma once

// Finding and removing the one-touch-settings chunk that follows a style's
// CASM chunk.

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// Sets TrackLength from bytes 18 to 21, then OtsStart (offset of the chunk's
// tag) and OtsEnd (offset of its last byte), both 0 when the style has none.
// The tag is "OTS" plus any fourth letter, looked for from 20 bytes before
// the CASM chunk's last byte to 30 bytes after it. Returns false, with no message, when the chunks are
// damaged (a length of 2^31 or more, a one-touch-settings chunk running past
// the end of the file): both offsets are then 0 and the caller refuses the
// file with its own message.
bool HasOTS(KantiboModule1& m, UiPort& ui);

// Cuts FileImage right after the CASM chunk (dropping the one-touch settings
// and the music finder records behind it) and sets EditFlags entry 8. Uses
// the stored TrackLength. Without a CASM chunk in its place nothing changes.
// Returns false, with no message and the image as it was, when the CASM
// chunk is damaged (its length runs past the image or is 2^31 or more): the
// caller refuses to write the file.
bool RemoveOTS(KantiboModule1& m, UiPort& ui);

}  // namespace kantibo
