#include <cstdlib>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/FileIo.h"
#include "mixing/AutoPan.h"
#include "mixing/MixingFixtures.h"
#include "mixing/PanTable.h"
#include "support/TempFolder.h"

namespace kantibo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(PanTable, ReadsKeyedPansAcrossEmptyLines) {
    const std::string text =
        "Piano;20;000\r\n"
        "Piano again;99;000\r\n"   // a key given twice keeps its first pan
        "Strings;63.5;048\r\n"     // rounded half to even
        "Short line;5\r\n"         // fewer than three fields
        "Bass;;033\r\n"            // no number
        "Too far;128;034\r\n"
        "Hard left;0;035\r\n"
        "Huge;1e300;036\r\n"       // too large for any whole number
        "Huge left;-1e300;037\r\n"
        "Beyond;1e19;038\r\n"
        "Guitar;30;024\r\n"
        "\r\n"                      // skipped, not the end
        "After the gap;40;001\r\n";

    EXPECT_THAT(ParsePanTable(text), ElementsAre(Pair("000", 20), Pair("001", 40), Pair("024", 30), Pair("048", 64)));
}

TEST(PanTable, FirstLineOfAKeyDecidesEvenWhenItsPanIsUnusable) {
    EXPECT_TRUE(ParsePanTable("Bad;abc;005\r\nGood;40;005\r\n").empty());
}

TEST(PanTable, ShippedDefaultTableCentresEveryProgram) {
    const char* data = std::getenv("KANTIBO_TEST_DATA");
    ASSERT_NE(data, nullptr);
    const std::vector<uint8_t> bytes = ReadWholeFile(std::string(data) + "/" + kDefaultPanTable);
    const std::string text(bytes.begin(), bytes.end());

    ASSERT_GE(text.size(), 4u);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    const auto table = ParsePanTable(text);
    ASSERT_EQ(table.size(), 128u);
    int program = 0;
    for (const auto& [key, pan] : table) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "%03d", program++);
        EXPECT_EQ(key, expected);
        EXPECT_EQ(pan, 64);
    }
    EXPECT_EQ(text.rfind("Acoustic Grand Piano;64;000\r\n", 0), 0u);
}

TEST(ChannelPrograms, FirstProgramChangeOfEachChannelAsItStandsInTheImage) {
    KantiboModule1 m;
    RecordingUiPort ui;
    LoadSong(m, ui,
             {ProgramChange(0, 0, 5), Running(0, {7}),  // running status: still channel 1
              ProgramChange(0, 3, 48), ProgramChange(10, 3, 50), NoteOn(0, 0, 60, 100), NoteOn(0, 3, 60, 100),
              NoteOn(0, 6, 60, 100), EndOfTrack(480)});

    auto keys = ChannelProgramKeys(m.image.FileImage, m.voice);
    EXPECT_EQ(keys[1], "005");
    EXPECT_EQ(keys[4], "048");
    EXPECT_EQ(keys[7], "000");

    // A converted program byte counts as the channel's voice.
    m.image.FileImage.set(m.voice.ProgramOffsets.at(2), 24);
    EXPECT_EQ(ChannelProgramKeys(m.image.FileImage, m.voice)[4], "024");
}

TEST(ChannelPrograms, ProgramChangeInRunningStatusAfterAnotherChannelsProgram) {
    KantiboModule1 m;
    RecordingUiPort ui;
    LoadSong(m, ui, {ProgramChange(0, 2, 1), ProgramChange(0, 5, 10), Running(0, {11}), EndOfTrack()});

    auto keys = ChannelProgramKeys(m.image.FileImage, m.voice);
    EXPECT_EQ(keys[3], "001");
    EXPECT_EQ(keys[6], "010");
}

class AutoPan : public ::testing::Test {
protected:
    void SetUp() override {
        LoadSong(m, ui,
                 {ProgramChange(0, 0, 0), ProgramChange(0, 1, 48), Controller(0, 0, 10, 64), Controller(0, 1, 10, 90),
                  Controller(0, 2, 10, 10), NoteOn(0, 0, 60, 100), Controller(480, 0, 10, 100),
                  Controller(0, 0, 10, 0), Controller(0, 0, 10, 90), EndOfTrack(480)});
    }
    int PanByte(int channel, size_t slot) const {
        return m.image.FileImage.at(m.tables.Pan.Offset[static_cast<size_t>(channel)].at(slot));
    }
    KantiboModule1 m;
    RecordingUiPort ui;
};

TEST_F(AutoPan, SetsEveryListedPanEventOfAChannelFromItsProgram) {
    const int set = ApplyPanTable(m, {{"000", 20}, {"048", 100}});

    // Channel 1 plays program 0; its events after the pan of 0 are not listed.
    EXPECT_THAT(m.tables.Pan.Value[1], ElementsAre(20, 20, 0, 90));
    EXPECT_EQ(PanByte(1, 0), 20);
    EXPECT_EQ(PanByte(1, 1), 20);
    EXPECT_EQ(PanByte(1, 3), 90);
    EXPECT_THAT(m.tables.Pan.Value[2], ElementsAre(100));
    EXPECT_EQ(PanByte(2, 0), 100);
    // Channel 3 has no program change: it counts as program 000.
    EXPECT_THAT(m.tables.Pan.Value[3], ElementsAre(20));
    EXPECT_EQ(set, 4);
    EXPECT_TRUE(m.EditFlags[kFlagPanChanged]);
}

TEST_F(AutoPan, ProgramsMissingFromTheTableKeepTheirPans) {
    ApplyPanTable(m, {{"048", 90}});

    EXPECT_THAT(m.tables.Pan.Value[1], ElementsAre(64, 100, 0, 90));
    EXPECT_EQ(PanByte(1, 0), 64);
    // The pan did not change, yet it was set.
    EXPECT_THAT(m.tables.Pan.Value[2], ElementsAre(90));
    EXPECT_TRUE(m.EditFlags[kFlagPanChanged]);
}

TEST_F(AutoPan, ReadsTheWorkingTableOfTheProgramFolder) {
    TempFolder folder;
    WriteFileAtomically(folder.file(kWorkingPanTable), std::string("Violin;33;048\r\n"));

    EXPECT_EQ(AutoPanSet(m, folder.path()), 1);
    EXPECT_EQ(PanByte(2, 0), 33);
}

TEST_F(AutoPan, WithoutAWorkingTableNothingChanges) {
    TempFolder folder;
    const ByteImage before = m.image.FileImage;

    EXPECT_EQ(AutoPanSet(m, folder.path()), 0);
    EXPECT_EQ(m.image.FileImage, before);
    EXPECT_FALSE(m.EditFlags[kFlagPanChanged]);
}

}  // namespace
}  // namespace kantibo::test
