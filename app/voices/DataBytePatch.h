#pragma once

#include <cstdint>

#include "foundation/ByteImage.h"

namespace kantibo {

// Writes one MIDI data byte into the image. An offset of 0 stands for "the
// channel had no such event" (byte 0 is the header's "M"), so nothing is
// written there. A value outside 0..127 would turn the byte into a status
// byte and break the event stream: it raises error 6 and writes nothing.
void PatchDataByte(ByteImage& image, int64_t offset, int value);

}  // namespace kantibo
