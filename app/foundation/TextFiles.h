#pragma once

#include <string>
#include <vector>

#include "foundation/UiPort.h"

namespace kantibo {

// Writes the text and CR LF; replaces the file (through a temporary file and
// a rename) or appends to it. Returns false when the write failed; the old
// file is then unchanged.
bool WriteTextFile(const std::string& text, const std::string& path, bool append);

// The whole file as text, one character per byte. A missing file reads as
// empty; any other failure is reported with the label
// "ReadTextFileContents" and reads as empty.
std::string ReadTextFileContents(UiPort& ui, const std::string& path);

// The lines of a text list (the mailbox, voice lists, Master.dat, style name
// lists, IconList.dat): split at CR LF or LF, stopping at the first empty
// line. A last line with no line end is kept.
std::vector<std::string> SplitTextList(const std::string& text);

}  // namespace kantibo
