/*
 * Checks the sort keys and ordering used to sort list columns by number, date or text. Number keys
 * are fixed-width strings built so that plain string comparison follows numeric order.
 * TypedSortOrder returns the sorted indices of the cells, and ListSortState tracks the direction
 * of repeated header clicks.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/TypedSort.h"

namespace kantibo {
namespace {

TEST(SortKeys, NumberKeysHaveTheFixedFormAndTheNinesComplement) {
    // Thirty integer digits and thirty fraction digits. A negative value gets a leading '&' and
    // each digit's nines' complement, so -10 gives 89 in the last two integer places and sorts
    // before -5.
    EXPECT_EQ(NumberSortKey(5), std::string(29, '0') + "5." + std::string(30, '0'));
    EXPECT_EQ(NumberSortKey(-5), "&" + std::string(29, '9') + "4." + std::string(30, '9'));
    EXPECT_EQ(NumberSortKey(-10), "&" + std::string(28, '9') + "89." + std::string(30, '9'));
    EXPECT_LT(NumberSortKey(-10), NumberSortKey(-5));
    EXPECT_LT(NumberSortKey(999), NumberSortKey(1000));
}

TEST(SortKeys, InvertNumberAndTags) {
    // Each digit becomes its nines' complement and '-' becomes a space. Other characters are kept.
    EXPECT_EQ(InvertNumber("0-9a"), "9 0a");
    EXPECT_EQ(DateSortKey({2005, 12, 31, 0, 0, 0}), "20051231000000");
    EXPECT_EQ(DateSortKey({2006, 1, 2, 13, 5, 9}), "20060102130509");
    EXPECT_EQ(SortKindForTag("number"), ColumnSortKind::Number);
    EXPECT_EQ(SortKindForTag("DATE"), ColumnSortKind::Date);
    EXPECT_EQ(SortKindForTag(""), ColumnSortKind::Text);
}

TEST(TypedSortOrder, NumbersByValueBlanksFirstAndEqualKeysInPlace) {
    const CellReaders readers{[](const std::string& text) -> std::optional<double> {
                                  char* end = nullptr;
                                  const double value = std::strtod(text.c_str(), &end);
                                  if (text.empty() || *end != '\0') return std::nullopt;
                                  return value;
                              },
                              nullptr};
    const std::vector<std::string> cells = {"12.5", "-5", "", "5", "-10", "5", "x"};
    // Blank and unreadable cells ("" and "x") come first, then -10, -5 and 12.5 by value. The two
    // 5s keep their original order even in the descending sort, where blanks move to the end.
    EXPECT_EQ(TypedSortOrder(cells, ColumnSortKind::Number, readers, false),
              (std::vector<size_t>{2, 6, 4, 1, 3, 5, 0}));
    EXPECT_EQ(TypedSortOrder(cells, ColumnSortKind::Number, readers, true),
              (std::vector<size_t>{0, 3, 5, 1, 4, 2, 6}));
    // As text, "120" comes before "40" and "5".
    EXPECT_EQ(TypedSortOrder({"5", "40", "120"}, ColumnSortKind::Text, readers, false),
              (std::vector<size_t>{2, 1, 0}));
}

TEST(ListSortState, EveryClickFlipsTheOneDirectionWhicheverColumn) {
    ListSortState state;
    EXPECT_FALSE(state.sorting);
    // Click returns true for a descending sort, and one direction flag is shared by all columns.
    EXPECT_FALSE(state.Click(2)) << "the first click sorts ascending";
    EXPECT_TRUE(state.sorting);
    EXPECT_TRUE(state.Click(2));
    EXPECT_FALSE(state.Click(0)) << "a new column sorts opposite to the last sort";
    EXPECT_EQ(state.column, 0);
}

}  // namespace
}  // namespace kantibo
