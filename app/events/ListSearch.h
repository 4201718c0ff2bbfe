#pragma once

// The searches and the copy text of a report list, over its rows in the
// order shown. Rows and columns are counted from 0 here; a cell is read
// through `cell(row, column)`.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kantibo {

using ListCell = std::function<std::string(size_t row, int column)>;

// The first row from `start` whose first cell begins with `text`; failing
// that, the first from `start` one of whose other cells does. Letter case
// is ignored. Nothing for an empty text or no match.
std::optional<size_t> FindRowBeginningWith(size_t rows, int columns, const ListCell& cell, const std::string& text,
                                           size_t start);

// The first row from `start` one of whose cells contains `text`, letter
// case ignored (an empty text is in every row).
std::optional<size_t> FindRowContaining(size_t rows, int columns, const ListCell& cell, const std::string& text,
                                        size_t start);

// The clipboard text of rows: a header line (each header followed by a
// tab) when headers are given, then one line per row, its cells joined by
// tabs; every line ends in CR LF. `columns` are the column numbers to
// write, in order.
std::string ListCopyText(const std::vector<std::string>& headers, const std::vector<size_t>& rows,
                         const std::vector<int>& columns, const ListCell& cell);

}  // namespace kantibo
