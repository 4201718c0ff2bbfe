/*
 * Tests SortPlayListByColumn on small lists made by ListWithColumn, reading a column back with
 * Column. The test supplies its own CellReaders for numbers and dates, so the expected orders
 * follow those readers' rules. The list keeps one sort state of column, direction and a sorting
 * flag. Each call flips that direction whichever column is clicked, so a run of calls alternates
 * ascending and descending.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "mainwindow/PlayListSort.h"

namespace kantibo {
namespace {

// Readers as the window has them, for plain test texts: numbers with ","
// groups, dates as "DD.MM.YYYY".
std::optional<double> ReadTestNumber(const std::string& text) {
    // Every ',' is dropped, so "1,000" reads as 1000 and sorts after "999".
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    // An empty cell or the " " of hidden details has no value. In the sizes test the empty cell
    // sorts first in ascending order.
    if (digits.empty() || digits == " ") return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(digits.c_str(), &end);
    // Text left over after the number, as in "12a", makes the cell unreadable rather than 12.
    if (*end != '\0') return std::nullopt;
    return value;
}

std::optional<DateTimeParts> ReadTestDate(const std::string& text) {
    int d = 0, m = 0, y = 0;
    // Reads day.month.year, so "31.12.2005" becomes year 2005, month 12, day 31, and the time
    // fields stay zero. "not a date" fails the scan, and in the dates test it sorts before every
    // real date.
    if (std::sscanf(text.c_str(), "%d.%d.%d", &d, &m, &y) != 3) return std::nullopt;
    return DateTimeParts{y, m, d, 0, 0, 0};
}

const CellReaders kReaders{ReadTestNumber, ReadTestDate};

PlayList ListWithColumn(int column, const std::vector<std::string>& cells) {
    PlayList list;
    int number = 0;
    for (const auto& cell : cells) {
        PlayListRow row;
        row.text = PlayListNumberText(++number);
        // Column 0 is the row's own text, so there the cell replaces the entry number. Other
        // columns keep numbers 001, 002 and so on.
        if (column == 0) row.text = cell;
        else row.SubItem(column).text = cell;
        list.Append(row);
    }
    return list;
}

std::vector<std::string> Column(const PlayList& list, int column) {
    std::vector<std::string> cells;
    for (const auto& row : list.Rows()) cells.push_back(row.ColumnText(column));
    return cells;
}

TEST(PlayListSort, SizesSortByValueAndASecondClickReverses) {
    PlayList list = ListWithColumn(kSubSize, {"1,000", "999", ""});
    SortPlayListByColumn(list, kSubSize, ColumnSortKind::Number, kReaders);
    // The first click sorts ascending: no value, then 999, then 1000. Clicking the same column
    // again reverses the order.
    EXPECT_EQ(Column(list, kSubSize), (std::vector<std::string>{"", "999", "1,000"}));
    SortPlayListByColumn(list, kSubSize, ColumnSortKind::Number, kReaders);
    EXPECT_EQ(Column(list, kSubSize), (std::vector<std::string>{"1,000", "999", ""}));
}

TEST(PlayListSort, NegativeNumbersComeFirstInNumericOrder) {
    PlayList list = ListWithColumn(kSubTempo, {"5", "-5", "0", "-10", "120"});
    SortPlayListByColumn(list, kSubTempo, ColumnSortKind::Number, kReaders);
    EXPECT_EQ(Column(list, kSubTempo), (std::vector<std::string>{"-10", "-5", "0", "5", "120"}));
}

TEST(PlayListSort, HiddenDetailsGiveEveryRowTheEmptyKeyAndKeepTheirOrder) {
    PlayList list = ListWithColumn(kSubTempo, {" ", " ", " "});
    SortPlayListByColumn(list, kSubTempo, ColumnSortKind::Number, kReaders);
    // All keys are equal, so the rows keep their original order 001, 002, 003: the sort is stable.
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"001", "002", "003"}));
    EXPECT_EQ(Column(list, kSubTempo), (std::vector<std::string>{" ", " ", " "}));
}

TEST(PlayListSort, DatesSortYearFirst) {
    PlayList list = ListWithColumn(kSubDate, {"02.01.2006", "31.12.2005", "not a date", "01.01.2006"});
    SortPlayListByColumn(list, kSubDate, ColumnSortKind::Date, kReaders);
    EXPECT_EQ(Column(list, kSubDate),
              (std::vector<std::string>{"not a date", "31.12.2005", "01.01.2006", "02.01.2006"}));
}

TEST(PlayListSort, PlainColumnsSortByText) {
    PlayList list = ListWithColumn(kSubFileName, {"b.mid", "a.sty", "C.kar"});
    SortPlayListByColumn(list, kSubFileName, ColumnSortKind::Text, kReaders);
    // "C.kar" comes before "a.sty" because text compares by character code, and uppercase letters
    // precede lowercase.
    EXPECT_EQ(Column(list, kSubFileName), (std::vector<std::string>{"C.kar", "a.sty", "b.mid"}));
    // The first column is the entry number, as text.
    PlayList numbers = ListWithColumn(0, {"010", "002", "100"});
    SortPlayListByColumn(numbers, 0, ColumnSortKind::Text, kReaders);
    EXPECT_EQ(Column(numbers, 0), (std::vector<std::string>{"002", "010", "100"}));
}

TEST(PlayListSort, TheOneDirectionFlipsWhicheverColumnIsClicked) {
    PlayList list = ListWithColumn(kSubFileName, {"b", "a", "c"});
    for (size_t i = 0; i < list.Count(); ++i) {
        PlayListRow row = list.Row(i);
        // Rows b, a and c get folders z, y and x. After the name sort the folder column reads y,
        // z, x; the second call, now descending, gives z, y, x.
        row.SubItem(kSubFolder).text = std::string(1, static_cast<char>('z' - i));
        list.SetRow(i, row);
    }
    SortPlayListByColumn(list, kSubFileName, ColumnSortKind::Text, kReaders);
    EXPECT_EQ(list.SortState().direction, 0);
    SortPlayListByColumn(list, kSubFolder, ColumnSortKind::Text, kReaders);
    EXPECT_EQ(list.SortState().direction, 1);
    EXPECT_EQ(list.SortState().column, kSubFolder);
    EXPECT_TRUE(list.SortState().sorting);
    EXPECT_EQ(Column(list, kSubFolder), (std::vector<std::string>{"z", "y", "x"}));
}

TEST(PlayListSort, AnEmptyListOnlyChangesTheSortState) {
    PlayList list;
    // An empty list still flips the direction to 0 and records column 3.
    SortPlayListByColumn(list, 3, ColumnSortKind::Number, kReaders);
    EXPECT_EQ(list.SortState().direction, 0);
    EXPECT_EQ(list.SortState().column, 3);
    EXPECT_TRUE(list.SortState().sorting);
}

TEST(PlayListSort, TheSelectionFollowsItsRow) {
    PlayList list = ListWithColumn(kSubFileName, {"b", "c", "a"});
    // Row "a" is selected at index 2. After the ascending sort it sits at index 0, and the
    // selection moves with it.
    list.Select(2);
    SortPlayListByColumn(list, kSubFileName, ColumnSortKind::Text, kReaders);
    ASSERT_TRUE(list.Selected().has_value());
    EXPECT_EQ(*list.Selected(), 0u);
}

}  // namespace
}  // namespace kantibo
