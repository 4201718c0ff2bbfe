#pragma once

#include <functional>
#include <optional>
#include <string>

#include "playback/PlayList.h"

namespace kantibo {

// How a play-list column sorts, from its tag: "NUMBER" and "DATE" (any
// case) sort by value, anything else by the visible text.
enum class ColumnSortKind { Text, Number, Date };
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

// A click on the header of column `column` (0 for the first column, k for
// sub-item k): flips the list's one sort direction, makes the column the
// sort column, switches sorting on and puts the rows in order of the
// column's keys (a cell that is no number or date gets the empty key, which
// comes first in ascending order). Rows with equal keys keep their order.
// Texts are left as they were.
void SortPlayListByColumn(PlayList& list, int column, ColumnSortKind kind, const CellReaders& readers);

}  // namespace kantibo
