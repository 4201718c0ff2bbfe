#pragma once

// Rebuilds the first track of FileImage into ScratchImage, inserting events
// as the mode asks ("BankSelect", "XGon", "xfToLyrics"; any other text
// rebuilds without insertion), writes the new track length, carries what
// follows the track over unchanged and copies the result back into
// FileImage. The read pass must run again before its tables are used.

#include <cstdint>
#include <string>

#include "core/ModuleState.h"
#include "core/UiPort.h"

namespace kantibo {

// Errors are reported with the label "AddEvents"; FileImage is then left as
// it was.
void AddEvents(KantiboModule1& m, UiPort& ui, const std::string& mode, bool convertToKeyC = false);

// "(" chord ")" when the bytes at `position` are a delta time of 0 and an XF
// chord event, else "".
std::string GetXF(const KantiboModule1& m, int32_t position, int16_t shift);

// An XF chord root byte moved by `shift` semitones.
int TransposeChord(int root, int16_t shift);

}  // namespace kantibo
