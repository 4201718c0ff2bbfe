/*
 * Tests the row builders behind the OTS and marker views. LoadOTSView turns the module's OTS voice
 * entries into rows of setting number, part name and voice, and names a voice only when the target
 * collection holds its code. LoadMarkerView splits the marker list into numbered rows of position
 * and marker text. Both stop at the first empty entry and report a malformed one through the UI
 * port, keeping the rows built before it.
 */
#include <gtest/gtest.h>

#include "foundation/ModuleState.h"
#include "styles/MarkerViewRows.h"
#include "styles/OtsViewRows.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

using namespace test;

void SetOtsVoices(KantiboModule1& m, std::initializer_list<std::string> entries) {
    // Every slot is cleared first so nothing from a previous fill stays; the unfilled slots are
    // empty and end the list.
    m.catalogue.OtsVoices.fill("");
    size_t i = 0;
    for (const auto& entry : entries) m.catalogue.OtsVoices.at(i++) = entry;
}

// The first three digits of an entry pick the part (001 Right1/Main through 004 Left), and the
// remaining nine are the voice code. Each 001 entry starts a new setting, whose number is
// right-aligned in eight characters. Only "000112006" is in the collection, so only those rows
// carry a name.
TEST(OtsViewRowsTest, NumbersEachSettingAtItsRightOnePartAndNamesTheParts) {
    KantiboModule1 m;
    RecordingUiPort ui;
    m.catalogue.TargetCollection.emplace();
    m.catalogue.TargetCollection->Add("Grand Piano", "000112006");
    SetOtsVoices(m, {"001000112006", "002000115050", "003000112001", "004000117032", "001000112006"});
    const auto rows = LoadOTSView(m, ui);
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::array<std::string, 3>> expected{
        {"       1", "Right1/Main", "Grand Piano    [000112006]"},
        {"", "Right2/Layer", "[000115050]"},
        {"", "Right3", "[000112001]"},
        {"", "Left", "[000117032]"},
        {"       2", "Right1/Main", "Grand Piano    [000112006]"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].otsNumber, expected[i][0]) << i;
        EXPECT_EQ(rows[i].part, expected[i][1]) << i;
        EXPECT_EQ(rows[i].voice, expected[i][2]) << i;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST(OtsViewRowsTest, StopsAtTheFirstEmptyEntryAndNamesOtherChannelsByNumber) {
    KantiboModule1 m;
    RecordingUiPort ui;
    // "007" is no known part and shows as "Channel 7"; the empty third entry hides the fourth. No
    // collection is set, so voices show their codes only.
    SetOtsVoices(m, {"001000000001", "007000000002", "", "004000000003"});
    const auto rows = LoadOTSView(m, ui);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].otsNumber, "");
    EXPECT_EQ(rows[1].part, "Channel 7");
    EXPECT_EQ(rows[1].voice, "[000000002]");
}

TEST(OtsViewRowsTest, AMalformedEntryIsReportedAndTheRowsBeforeItStay) {
    KantiboModule1 m;
    RecordingUiPort ui;
    // "x1" is too short for a part and voice, so it goes through the error path after the first
    // row is built.
    SetOtsVoices(m, {"001000000001", "x1"});
    EXPECT_EQ(LoadOTSView(m, ui).size(), 1u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("LoadOTSView"), std::string::npos);
}

TEST(MarkerViewRowsTest, NumbersRowsWithThreeDigitsAndSplitsAtTheFirstSemicolon) {
    KantiboModule1 m;
    RecordingUiPort ui;
    // Ten entries are numbered "001" to "010". The empty entry ends the list, so "
    // 12:01:000;Hidden" never shows, and only the first semicolon splits, leaving "Main;10" whole.
    for (int i = 1; i <= 10; ++i) m.style.MarkerList.push_back(" " + std::to_string(i) + ":01:000;Main;" + std::to_string(i));
    m.style.MarkerList.push_back("");
    m.style.MarkerList.push_back(" 12:01:000;Hidden");
    const auto rows = LoadMarkerView(m, ui);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].number, "001");
    EXPECT_EQ(rows[9].number, "010");
    EXPECT_EQ(rows[9].position, " 10:01:000");
    EXPECT_EQ(rows[9].marker, "Main;10");
}

TEST(MarkerViewRowsTest, AnEntryWithoutSemicolonEndsTheListThroughTheErrorPath) {
    KantiboModule1 m;
    RecordingUiPort ui;
    // "broken" has no semicolon: one row, and one message naming LoadMarkerView.
    m.style.MarkerList = {" 1:01:000;Main A", "broken", " 3:01:000;Main B"};
    EXPECT_EQ(LoadMarkerView(m, ui).size(), 1u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("LoadMarkerView"), std::string::npos);
}

}  // namespace
}  // namespace kantibo
