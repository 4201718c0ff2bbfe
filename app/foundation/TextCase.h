#pragma once

#include <string>

namespace kantibo {

// The text with A-Z made a-z; other bytes stay as they are.
std::string LowerCase(std::string text);

// True when `text` begins with `prefix`, letters compared without case.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix);

// The ending the program tells file kinds by: the last three characters of
// the name, lower-cased ("Song.MID" -> "mid"); the whole name when shorter.
std::string FileEnding(const std::string& name);

// A file's text as the program shows it: up to its first NUL byte. Newer
// styles pad their names with NULs, which are no characters to show; the
// bytes in the file stay as they are.
std::string TextBeforeNul(const std::string& text);

}  // namespace kantibo
