#pragma once

#include "foundation/TypedSort.h"

namespace kantibo {

// Cell readers for the typed sort that read numbers and dates as the user
// writes them (the system locale, with the plain C form accepted too).
// Cells are Windows-1252 byte strings.
CellReaders LocaleCellReaders();

}  // namespace kantibo
