/*
 * Builds the key texts behind the typed list sort and the row order they give. TypedSortOrder
 * makes one key per cell through TypedSortKey, which uses the text itself, NumberSortKey or
 * DateSortKey by column kind, then stable-sorts row indexes by those keys.
 */
#include "foundation/TypedSort.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace kantibo {
namespace {

constexpr int kKeyDigits = 30;

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// A non-negative value in the fixed 30.30 form.
std::string FixedForm(double magnitude) {
    // Values beyond 1e30 cannot occur in a list; the form then only grows,
    // which keeps the order of any realistic cell.
    char text[128];
    // Width 2 * 30 + 1 = 61 with 30 decimals leaves 30 zero-padded integer digits: 12.5 gives 28
    // zeros, "12.", then "5" and 29 zeros.
    std::snprintf(text, sizeof text, "%0*.*f", 2 * kKeyDigits + 1, kKeyDigits, magnitude);
    return text;
}

}  // namespace

ColumnSortKind SortKindForTag(const std::string& tag) {
    std::string upper = tag;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper == "NUMBER") return ColumnSortKind::Number;
    if (upper == "DATE") return ColumnSortKind::Date;
    return ColumnSortKind::Text;
}

std::string InvertNumber(const std::string& text) {
    std::string inverted = text;
    for (char& c : inverted) {
        if (c == '-') c = ' ';
        else if (c >= '0' && c <= '9') c = static_cast<char>('9' - (c - '0'));
    }
    return inverted;
}

std::string NumberSortKey(double value) {
    if (value >= 0) return FixedForm(value);
    // '&' sorts below every digit, so negatives come before positives, and the nine's complement
    // puts larger magnitudes first: -2 gives "&...97.9..." before -1's "&...98.9...".
    return "&" + InvertNumber(FixedForm(-value));
}

std::string DateSortKey(const DateTimeParts& moment) {
    char year[16];
    // Four year digits and two for each other part give 14 characters that compare in time order
    // for years 0 to 9999.
    std::snprintf(year, sizeof year, "%04d", moment.year);
    return year + TwoDigits(moment.month) + TwoDigits(moment.day) + TwoDigits(moment.hour) + TwoDigits(moment.minute) +
           TwoDigits(moment.second);
}

std::string TypedSortKey(const std::string& text, ColumnSortKind kind, const CellReaders& readers) {
    switch (kind) {
    case ColumnSortKind::Text:
        return text;
    case ColumnSortKind::Number: {
        auto value = readers.number ? readers.number(text) : std::nullopt;
        // A missing reader, an unreadable cell, or an infinite or NaN value gets the empty key.
        if (!value || !std::isfinite(*value)) return {};
        return NumberSortKey(*value);
    }
    case ColumnSortKind::Date: {
        auto moment = readers.date ? readers.date(text) : std::nullopt;
        return moment ? DateSortKey(*moment) : std::string();
    }
    }
    return text;
}

std::vector<size_t> TypedSortOrder(const std::vector<std::string>& cells, ColumnSortKind kind,
                                   const CellReaders& readers, bool descending) {
    std::vector<std::string> keys;
    keys.reserve(cells.size());
    for (const auto& cell : cells) keys.push_back(TypedSortKey(cell, kind, readers));
    std::vector<size_t> order(cells.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return descending ? keys[b] < keys[a] : keys[a] < keys[b]; });
    return order;
}

}  // namespace kantibo
