/*
 * Tests of the play list model. The selected index and each row's key move with inserts, removals
 * and reorders. An attached observer is told of each change, in order. Bad reorders and selections
 * throw and leave the rows as they were. Numbers are padded and paths are joined. Each test builds
 * its own PlayList from rows that differ only in their text.
 */
#include <gtest/gtest.h>

#include "playback/PlayList.h"

namespace kantibo {
namespace {

// Only the text is set, so tests tell rows apart by Row(i).text.
PlayListRow Row(const std::string& number) {
    PlayListRow row;
    row.text = number;
    return row;
}

// Each observer call is logged as a short string such as "ins 1+1", "rem 0+1" or "chg 0", so one
// vector comparison checks both which calls came and their order.
struct Recorder : PlayListObserver {
    void RowsInserted(size_t first, size_t count) override { log.push_back("ins " + std::to_string(first) + "+" + std::to_string(count)); }
    void RowsRemoved(size_t first, size_t count) override { log.push_back("rem " + std::to_string(first) + "+" + std::to_string(count)); }
    void RowChanged(size_t index) override { log.push_back("chg " + std::to_string(index)); }
    void RowsReset() override { log.push_back("reset"); }
    void SelectionChanged() override { log.push_back("sel"); }
    std::vector<std::string> log;
};

TEST(PlayListModel, TheSelectionFollowsInsertsRemovesAndReorders) {
    PlayList list;
    for (const char* n : {"001", "002", "003"}) list.Append(Row(n));
    list.Select(1);
    // Inserting at 0 pushes the selected "002" from index 1 to 2; removing that row again brings
    // it back to 1.
    list.Insert(0, Row("000"));
    EXPECT_EQ(list.Selected(), std::optional<size_t>(2));
    list.Remove(0);
    EXPECT_EQ(list.Selected(), std::optional<size_t>(1));
    // Reorder({2, 1, 0}) reverses the three rows, so new row 0 is old row 2 ("003"); the selected
    // "002" was in the middle and stays at 1.
    list.Reorder({2, 1, 0});
    EXPECT_EQ(list.Selected(), std::optional<size_t>(1));
    EXPECT_EQ(list.Row(0).text, "003");
    // Removing the selected row leaves no selection at all rather than moving it to a neighbour.
    list.Remove(1);
    EXPECT_FALSE(list.Selected().has_value());
}

// A row's key finds it wherever inserts, removals, sorting and changes of
// its cells move it; a removed row's key finds nothing, not even after the
// list was emptied and filled again.
TEST(PlayListModel, ARowsKeyFollowsTheRowUntilItLeaves) {
    PlayList list;
    for (const char* n : {"001", "002", "003"}) list.Append(Row(n));
    const PlayListRowKey second = list.KeyOf(1);
    const PlayListRowKey third = list.KeyOf(2);
    list.Insert(0, Row("000"));
    EXPECT_EQ(list.IndexOf(second), std::optional<size_t>(2));
    // After the insert the rows are 000, 001, 002, 003 with "002" at 2; reversing all four puts it
    // at 1.
    list.Reorder({3, 2, 1, 0});
    EXPECT_EQ(list.IndexOf(second), std::optional<size_t>(1));
    EXPECT_EQ(list.Row(*list.IndexOf(second)).text, "002");
    // Replacing a row's cells keeps its key.
    list.SetRow(1, Row("two"));
    EXPECT_EQ(list.IndexOf(second), std::optional<size_t>(1));
    list.Remove(1);
    EXPECT_EQ(list.IndexOf(second), std::nullopt);
    // "003" came first after the reversal and removing index 1 does not move it.
    EXPECT_EQ(list.IndexOf(third), std::optional<size_t>(0));

    // Keys are not reused: after Clear and a refill the old keys find nothing, while each new key
    // finds its own index.
    list.Clear();
    for (const char* n : {"001", "002", "003", "004"}) list.Append(Row(n));
    EXPECT_EQ(list.IndexOf(second), std::nullopt);
    EXPECT_EQ(list.IndexOf(third), std::nullopt);
    for (size_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list.IndexOf(list.KeyOf(i)), std::optional<size_t>(i));
}

TEST(PlayListModel, AViewIsToldOfEveryChange) {
    PlayList list;
    Recorder view;
    list.SetObserver(&view);
    list.Append(Row("001"));
    list.Append(Row("002"));
    list.SetChecked(1, true);
    list.SetChecked(1, true);  // no change, no news
    list.SetBold(0, true);
    list.Select(0);
    // A reorder reaches the observer as a reset, not as row moves, and so does Clear; the repeated
    // SetChecked adds no second "chg 1".
    list.Reorder({1, 0});
    list.Remove(0);
    list.Clear();
    EXPECT_EQ(view.log, (std::vector<std::string>{"ins 0+1", "ins 1+1", "chg 1", "chg 0", "sel", "reset", "rem 0+1",
                                                  "reset"}));
}

TEST(PlayListModel, ABadOrderIsRefusedAndChangesNothing) {
    PlayList list;
    list.Append(Row("001"));
    list.Append(Row("002"));
    // Refused orders: a duplicated index, too few entries for the two rows, and an index past the
    // last row.
    EXPECT_THROW(list.Reorder({0, 0}), std::invalid_argument);
    EXPECT_THROW(list.Reorder({0}), std::invalid_argument);
    EXPECT_THROW(list.Reorder({0, 2}), std::invalid_argument);
    EXPECT_EQ(list.Row(0).text, "001");
    // Selecting one past the last row throws.
    EXPECT_THROW(list.Select(2), std::out_of_range);
}

TEST(PlayListModel, NumbersHaveAtLeastThreeDigitsAndPathsJoinFolderAndName) {
    EXPECT_EQ(PlayListNumberText(7), "007");
    EXPECT_EQ(PlayListNumberText(21), "021");
    EXPECT_EQ(PlayListNumberText(1234), "1234");
    PlayListRow row;
    row.SubItem(kSubFolder).text = "/music/";
    row.SubItem(kSubFileName).text = "a.mid";
    // The folder keeps its own trailing slash and Path joins the two texts as stored.
    EXPECT_EQ(row.Path(), "/music/a.mid");
    EXPECT_EQ(row.ColumnText(kSubFileName), "a.mid");
}

}  // namespace
}  // namespace kantibo
