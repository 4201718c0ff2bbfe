#pragma once

// The main program's only use of the MIDI file library: turning a
// multi-track file into a single-track one right after it is read, and
// re-saving a pad file in seventeen-track form after it was saved. The
// library is the program's one binding (m.MidiLibrary, platform/MidiLibrary.h),
// made at the first call when the record has none; a missing library or a
// refused file gives "failed".

#include <string>

#include "foundation/ModuleState.h"

namespace kantibo {

// Converts the file named by CurrentFile, whose bytes are in FileImage, to
// format 0 through the library and reads the result back into FileImage and
// OriginalImage; sets EditFlags entry 21. "OK" or "failed" (the image is then
// as it was).
std::string Type1MidiFile(KantiboModule1& m);

// Has the library rewrite the file at the path (just saved from FileImage)
// as a format-1 file. "OK" or "failed" (the file is then as it was).
std::string ResaveThroughMidiLibrary(KantiboModule1& m, const std::string& path);

// The temporary file of a conversion: "Kantibo_" and the source's name in
// the program folder, ending in "mid" for a "kar" or "pad" source.
std::string ConversionTempPath(const std::string& source);

}  // namespace kantibo
