/*
 * Writes one MIDI data byte into the image after checking it, skipping offset 0 and rejecting any
 * value outside 0..127.
 */
#include "voices/DataBytePatch.h"

#include "foundation/RuntimeError.h"

namespace kantibo {

void PatchDataByte(ByteImage& image, int64_t offset, int value) {
    if (offset == 0) return;
    if (value < 0 || value > 127) throw RuntimeError(kErrOverflow);
    image.set(offset, value);
}

}  // namespace kantibo
