#pragma once

#include <cstdint>
#include <string>

#include "foundation/ModuleState.h"
#include "foundation/TrackCursor.h"
#include "foundation/UiPort.h"

namespace kantibo {

// Reads the whole file into OriginalImage and FileImage and sets FileLength;
// "" or "failed".
std::string LoadFileBytes(ImageState& images, const std::string& path);
// Reads the whole file into FileImage only and sets FileLength; "" or "failed".
std::string LoadWorkingBytes(ImageState& images, const std::string& path);

// Decodes the variable-length quantity of `image` at the cursor's ReadPos
// into DeltaTicks and leaves ReadPos on its last byte. Running off the end of
// the image, or a quantity too long for 32 bits, ends it quietly with the
// values reached.
void ReadVarLen(const ByteImage& image, TrackCursor& cursor);

// With ReadPos on the FF of a meta event: its length into DataLength and its
// text into MetaText; ReadPos moves by the number of length bytes less one.
// A text running past the end of the image is reported with the label
// "Textdata" and cut short; the result is false then.
bool Textdata(const ByteImage& image, TrackCursor& cursor, UiPort& ui);

// Writes value as four big-endian bytes into `image` at index. A negative
// value or an index outside the image is reported with the label
// "LoadLength"; the result is false then.
bool LoadLength(ByteImage& image, UiPort& ui, int64_t value, int64_t index);

}  // namespace kantibo
