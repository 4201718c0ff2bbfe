#pragma once

#include <cstdint>
#include <string>

namespace kantibo {

// The measure of a table event: the number before the first ":" of its
// position text (" 3:01:000" is 3). An empty text counts as measure 1; a
// text that does not start with a number reads as 0.
int64_t EventMeasure(const std::string& positionText);

}  // namespace kantibo
