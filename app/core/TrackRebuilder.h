#pragma once

// Rebuilds the first track of FileImage into ScratchImage, inserting events
// as the mode asks ("BankSelect", "XGon", "xfToLyrics"; any other text
// rebuilds without insertion), writes the new track length, carries what
// follows the track over unchanged and copies the result back into
// FileImage. Every event of the rebuilt track has its own status byte and a
// freshly encoded delta time. The read pass must run again before its
// tables are used: the offsets after an insertion have moved.

#include <cstdint>
#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

// `convertToKeyC` is the lyric view's "&Convert to Key C" check box: the
// chord lyrics of "xfToLyrics" are then written as if the song were in C.
// Errors are reported with the label "AddEvents"; FileImage and
// ScratchImage are then left as they were.
void AddEvents(KantiboModule1& m, UiPort& ui, const std::string& mode, bool convertToKeyC = false);

// "(" chord ")" when the bytes of FileImage at `position` are a delta time
// of 0 and an XF chord event, else "". With `convertToKeyC` the chord's root
// and bass are moved down by `shift` semitones first. A chord event running
// past the image is reported with the label "GetXF" and gives "".
std::string GetXF(const KantiboModule1& m, UiPort& ui, int32_t position, int16_t shift, bool convertToKeyC);

// An XF chord root written as the two hex digits of its byte read as a
// decimal number (31 is C, 22 D flat, 44 F sharp: accidental digit, then
// note 1 C to 7 B) moved down by `shift` semitones. The result is spelt
// with flats, except F sharp. A code that names no note comes back as it is.
int TransposeChord(int code, int16_t shift);

}  // namespace kantibo
