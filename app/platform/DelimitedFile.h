#pragma once

#include <string>

#include "foundation/UiPort.h"
#include "platform/FileDialogs.h"

namespace kantibo {

// Saves a text export the user names: the save dialog proposes `proposedPath`
// less its last four characters (the loaded file without ".mid") with the
// filter "Text file" and the extension ".txt" added to a name without one;
// an existing file is replaced only after "This will replace existing file"
// is answered with OK. The text is written byte for byte and ended by one
// line end (CR LF), through a temporary file renamed into place, so a failed write leaves the
// old file whole; the failure is reported with the label
// "SaveDelimitedFile". True when the file was written.
bool SaveDelimitedFile(UiPort& ui, FileDialogs& dialogs, const std::string& proposedPath, const std::string& text);

}  // namespace kantibo
