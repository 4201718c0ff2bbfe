/*
 * Searches and copies a list's rows, reading cells only through the ListCell callback. Matching
 * compares the texts after std::toupper is applied to each byte of both sides, so letter case does
 * not count. The searches scan forward from `start` and return the index of a row, or nothing when
 * no row from there on matches; neither one wraps around to the top of the list.
 */
#include "events/ListSearch.h"

#include <algorithm>
#include <cctype>

namespace kantibo {
namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

std::optional<size_t> FindRowBeginningWith(size_t rows, int columns, const ListCell& cell, const std::string& text,
                                           size_t start) {
    if (text.empty()) return std::nullopt;
    const std::string wanted = Upper(text);
    // rfind from position 0 tests only for a match at the very start of the cell.
    auto begins = [&](size_t row, int column) { return Upper(cell(row, column)).rfind(wanted, 0) == 0; };
    // The first column is searched across all rows first, so a later row whose first cell matches
    // wins over an earlier row that matches only in another column.
    for (size_t row = start; row < rows; ++row)
        if (begins(row, 0)) return row;
    for (size_t row = start; row < rows; ++row)
        for (int column = 1; column < columns; ++column)
            if (begins(row, column)) return row;
    return std::nullopt;
}

std::optional<size_t> FindRowContaining(size_t rows, int columns, const ListCell& cell, const std::string& text,
                                        size_t start) {
    // An empty text is found at position 0 of any cell, so it returns `start` itself whenever
    // start < rows.
    const std::string wanted = Upper(text);
    for (size_t row = start; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (Upper(cell(row, column)).find(wanted) != std::string::npos) return row;
    return std::nullopt;
}

std::string ListCopyText(const std::vector<std::string>& headers, const std::vector<size_t>& rows,
                         const std::vector<int>& columns, const ListCell& cell) {
    std::string text;
    if (!headers.empty()) {
        // Every header is followed by a tab, the last one included; a row's cells get tabs only
        // between them.
        for (const auto& header : headers) text += header + "\t";
        text += "\r\n";
    }
    for (size_t row : rows) {
        for (size_t k = 0; k < columns.size(); ++k) {
            if (k) text += "\t";
            text += cell(row, columns[k]);
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace kantibo
