#pragma once

// The typed sort of report lists: a column's tag says how its cells order
// ("NUMBER" by value, "DATE" by moment, anything else by text). Numbers and
// dates are turned into key texts that compare character by character in
// value order; a cell that reads as neither gets the empty key, which comes
// first in ascending order.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kantibo {

enum class ColumnSortKind { Text, Number, Date };
// "NUMBER" and "DATE" in any case; anything else is Text.
ColumnSortKind SortKindForTag(const std::string& tag);

struct DateTimeParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "-" becomes a blank and each digit d becomes 9 - d; anything else stays.
std::string InvertNumber(const std::string& text);

// The key of a number: at least 30 integer digits, zero-padded, a decimal
// point and exactly 30 decimals; a negative value is "&" and the nine's
// complement of its magnitude, so keys compare in numeric order character by
// character.
std::string NumberSortKey(double value);

// "YYYYMMDDHhNnSs".
std::string DateSortKey(const DateTimeParts& moment);

// How the window reads a cell under the user's number and date formats.
struct CellReaders {
    std::function<std::optional<double>(const std::string&)> number;
    std::function<std::optional<DateTimeParts>(const std::string&)> date;
};

// A list's one sort state. Every header click flips the direction,
// whichever column is clicked, so a click on a new column sorts it the
// other way from the last sort.
struct ListSortState {
    // 0 ascending, 1 descending; a new list starts descending so that the
    // first click, which flips it, sorts ascending.
    int direction = 1;
    int column = 0;  // 0 for the first column, k for sub-item k
    bool sorting = false;

    // A click on column `column`: flips the direction, makes it the sort
    // column and switches sorting on. True when the sort is descending.
    bool Click(int clicked) {
        direction = (direction + 1) % 2;
        column = clicked;
        sorting = true;
        return Descending();
    }
    bool Descending() const { return direction == 1; }
    bool operator==(const ListSortState&) const = default;
};

// The key a cell sorts by.
std::string TypedSortKey(const std::string& text, ColumnSortKind kind, const CellReaders& readers);

// The row order that sorts the cells of one column: indexes into `cells`,
// ascending or descending by key; rows with equal keys keep their order.
std::vector<size_t> TypedSortOrder(const std::vector<std::string>& cells, ColumnSortKind kind,
                                   const CellReaders& readers, bool descending);

}  // namespace kantibo
