#pragma once

// The program's default one-touch-settings source, data/DefaultOts.sty: a
// small style of our own making whose four one-touch settings are plain
// General MIDI voices at neutral levels. The batch run copies them into
// styles that have none. The shipped file is these bytes; a test keeps the
// two equal, and setting KANTIBO_WRITE_DATA=1 while running it rewrites the
// file from here.

#include "support/MidiImageBuilder.h"

namespace kantibo::test {

Bytes DefaultOtsStyleBytes();

}  // namespace kantibo::test
