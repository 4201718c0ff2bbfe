#pragma once

#include <string>
#include <string_view>

namespace kantibo {

// Every text the logic hands to a window, or takes from one, is UTF-8, as
// are the names the file system gives. Texts inside song, style and data
// files are Windows-1252 bytes: they stay so in the state record, where
// edits and searches find them again in the image, and pass through these
// two where they become shown text or go back into a file.

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page leaves unused,
// become the control characters of the same number.
std::string Utf8FromWindows1252(std::string_view bytes);

// Characters the code page has no byte for, and bytes that are no UTF-8,
// become "?".
std::string Windows1252FromUtf8(std::string_view text);

// Whether the bytes are UTF-8 throughout.
bool IsUtf8(std::string_view bytes);

// A file name written into a file's Windows-1252 text: a UTF-8 name is
// converted; a name that is no UTF-8 (as an old disk holds it, byte E9 for
// "é") is already in such a code page and keeps its own bytes.
std::string Windows1252FromName(std::string_view name);

}  // namespace kantibo
