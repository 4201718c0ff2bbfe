#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Collection.h"
#include "foundation/UiPort.h"

namespace kantibo {

// True when the collection exists and holds the key.
bool CollectionHasKey(const std::optional<Collection>& collection, const std::string& key);
bool CollectionHasKey(const Collection& collection, const std::string& key);

// The text without every character that occurs in `remove` (exact match).
std::string FilterString(const std::string& text, const std::string& remove);

// The names (without folder) of the plain files matching a folder and a
// wildcard name ("/styles/*.sty"), at indexes 1..n; index 0 is empty. Names
// come sorted so the list is the same on every run. The attribute mask is
// kept for callers; only plain files are listed.
std::vector<std::string> GetFileList(const std::string& pattern, int32_t attributes = 0);

// Rounds half to even, as the program's integer conversions do. The range
// is checked before the conversion: a number read from a file or typed may
// be anything (1e300), so one beyond the 64-bit range gives the nearest end
// of it and one that is no number gives 0; callers test the result against
// their own range.
int64_t RoundHalfEven(double value);

// The number as a 16-bit whole number, rounded half to even; a number that
// does not round into -32768..32767 (or is none) raises error 6 ("Overflow").
int16_t RoundToInt16(double value);

}  // namespace kantibo
