// The logic behind the volume, pan, effects and tempo views and the
// pan-table editor: lists, chart cells, entries, the two "Set" buttons,
// tempo bytes, effect scaling, channel labels and pan table files.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/RuntimeError.h"
#include "mixing/ChannelLabels.h"
#include "mixing/ControllerRows.h"
#include "mixing/EffectScaling.h"
#include "mixing/EventMeasure.h"
#include "mixing/PanTable.h"
#include "mixing/PanTableRows.h"
#include "mixing/TempoEditing.h"
#include "mixing/ValueEntry.h"
#include "mixing/VolumeEditing.h"
#include "MixingFixtures.h"

namespace kantibo {
namespace {

using namespace test;

// A table of one controller with the given (channel, value, time) events,
// each with a made-up offset inside a 200-byte image.
ControllerTable Table(std::initializer_list<std::tuple<int, int32_t, std::string>> events) {
    ControllerTable table;
    // Offsets rise by one in list order across all channels, so the n-th event listed sits at byte
    // 100 + n. The effect-scaling test writes its values at exactly those bytes.
    int32_t offset = 100;
    for (const auto& [channel, value, time] : events) table.add(channel, value, offset++, time);
    return table;
}

TEST(ControllerChart, EachCellHoldsTheLastValueAtOrBeforeItsMeasure) {
    // Channel 2's 100 at 4:02:120 counts for all of measure 4. Channel 4's 40 holds from measure
    // 2, and its 0 at measure 3 ends its list. So its 90 at measure 4 is never charted, and 40
    // stays through measure 5.
    const ControllerTable table = Table({{1, 30, " 3:01:000"},
                                         {2, 20, " 1:01:000"},
                                         {2, 100, " 4:02:120"},
                                         {3, 50, ""},           // no position: measure 1
                                         {4, 40, " 2:01:000"},  // a 0 ends channel 4's events
                                         {4, 0, " 3:01:000"},
                                         {4, 90, " 4:01:000"}});
    const ChartCells cells = ControllerChartCells(table, 5);
    ASSERT_EQ(cells.size(), 5u);
    const std::vector<std::array<std::optional<int32_t>, 4>> expected = {
        {std::nullopt, 20, 50, std::nullopt},
        {std::nullopt, 20, 50, 40},
        {30, 20, 50, 40},
        {30, 100, 50, 40},
        {30, 100, 50, 40},
    };
    // Rows are indexed by measure minus one and columns by channel number, so column 0 is not
    // compared and C1 sits in column 1.
    for (size_t m = 0; m < 5; ++m)
        for (size_t c = 0; c < 4; ++c) EXPECT_EQ(cells[m][c + 1], expected[m][c]) << "measure " << m + 1 << " C" << c + 1;
    // Channel 5 has no events, so its column stays empty; the first measure is checked.
    EXPECT_FALSE(cells[0][5].has_value());
    // Charting reads the empty time as measure 1 without writing that position back into the
    // table.
    EXPECT_EQ(table.Time[3][0], "") << "the table keeps its empty position";
}

TEST(ControllerChart, AFileWithoutEventsHasOneEmptyRowPerMeasure) {
    // With no events the row count still follows the measure count given.
    const ChartCells cells = ControllerChartCells(ControllerTable{}, 3);
    ASSERT_EQ(cells.size(), 3u);
    for (const auto& row : cells)
        for (const auto& cell : row) EXPECT_FALSE(cell.has_value());
}

// A damaged song of one huge delta at division 1 claims 67,108,864 measures:
// every chart stops at its limit instead of taking gigabytes, and still
// shows the values of the measures it draws.
TEST(ChartLimit, ASongOfMillionsOfMeasuresIsChartedUpToTheLimit) {
    constexpr int32_t kClaimed = 67'108'864;
    // The event at measure 9999 lies inside the limit, so the last drawn row shows 90, while row
    // 9997 (measure 9998) is still empty for channel 16.
    const ControllerTable table = Table({{1, 30, " 2:01:000"}, {16, 90, " 9999:01:000"}});
    const ChartCells cells = ControllerChartCells(table, kClaimed);
    // The row count is capped at kMostChartedMeasures rather than following the claimed count.
    ASSERT_EQ(cells.size(), static_cast<size_t>(kMostChartedMeasures));
    EXPECT_EQ(cells[1][1], 30);
    EXPECT_EQ(cells.back()[16], 90);
    EXPECT_FALSE(cells[9997][16].has_value());

    ReadPassTables tables;
    tables.TempoValue = {120};
    tables.TempoPosition = {0.0};
    // A single tempo of 120 at position 0 fills every measure of the map, which is capped the same
    // way.
    const auto map = TempoMap(tables, 4, kClaimed);
    ASSERT_EQ(map.size(), static_cast<size_t>(kMostChartedMeasures));
    EXPECT_EQ(map.back(), 120);
    EXPECT_EQ(TempoMap(tables, 4, -5).size(), 1u) << "a negative count charts one measure";
}

TEST(ControllerRowsTest, VolumeAndPanListsEndAtAZeroWhileEffectListsShowEveryEvent) {
    const ControllerTable table = Table({{2, 80, " 1:01:000"}, {2, 0, " 2:01:000"}, {2, 60, ""}, {5, 10, " 3:02:100"}});
    // FirstZero stops channel 2 at its 0, dropping both the 0 and the later 60. number counts rows
    // from 1 across channels, and slot is the event's index within its own channel.
    const auto upToZero = ControllerRows(table, ListEnd::FirstZero);
    ASSERT_EQ(upToZero.size(), 2u);
    EXPECT_EQ(upToZero[0].number, 1);
    EXPECT_EQ(upToZero[1].channel, 5);
    EXPECT_EQ(upToZero[1].number, 2);
    EXPECT_EQ(upToZero[1].slot, 0u);
    const auto all = ControllerRows(table, ListEnd::AllEvents);
    ASSERT_EQ(all.size(), 4u);
    // The event with no position is listed as measure 1, in the same text form as the others, and
    // keeps slot 2.
    EXPECT_EQ(all[2].time, " 1:01:000");
    EXPECT_EQ(all[2].slot, 2u);
    EXPECT_EQ(ChannelText(16), "C16");
}

TEST(ControllerEvent, AnEditWritesTheByteAndTheTableOrNothing) {
    KantiboModule1 m;
    m.image.FileImage = ByteImage(std::vector<uint8_t>(200, 0));
    ControllerTable table = Table({{7, 64, ""}});
    // The value goes to the image byte at the event's offset (100) and into the table.
    SetControllerEvent(m.image.FileImage, table, 7, 0, 100);
    EXPECT_EQ(m.image.FileImage.at(100), 100);
    EXPECT_EQ(table.Value[7][0], 100);
    // 128 is refused, as is slot 1 of a channel holding only one event.
    EXPECT_THROW(SetControllerEvent(m.image.FileImage, table, 7, 0, 128), RuntimeError);
    EXPECT_THROW(SetControllerEvent(m.image.FileImage, table, 7, 1, 5), RuntimeError);
    table.Offset[7][0] = 0;  // the header's first byte is never an event's
    EXPECT_THROW(SetControllerEvent(m.image.FileImage, table, 7, 0, 5), RuntimeError);
    // None of the refused edits changed the stored value.
    EXPECT_EQ(table.Value[7][0], 100);
}

// answer is the dialog's text, nullopt for Cancel; current is the value shown before the edit.
// value is expected to be 0 whenever the answer is not accepted.
struct EntryCase {
    std::optional<std::string> answer;
    std::string current;
    EntryCheck check;
    int value;
};

TEST(EventEntry, AnswersAreReadByTheNumberTheyBeginWith) {
    // Numbers round half to even: 63.5 and 64.5 give 64, 65.5 gives 66. Unchanged is judged on the
    // number read, so 64.0 matches 64 but 63.5 does not. Text after the number is ignored, and
    // text without a number reads as 0, which is out of range.
    const std::vector<EntryCase> cases = {
        {std::nullopt, "64", EntryCheck::Cancelled, 0},
        {"", "64", EntryCheck::Cancelled, 0},
        {"64.0", "64", EntryCheck::Unchanged, 0},
        {" 64", "64", EntryCheck::Unchanged, 0},
        {"63.5", "64", EntryCheck::Accepted, 64},
        {"64.5", "10", EntryCheck::Accepted, 64},
        {"65.5", "10", EntryCheck::Accepted, 66},
        {"64.6", "10", EntryCheck::Accepted, 65},
        {"100 abc", "10", EntryCheck::Accepted, 100},
        {"0", "10", EntryCheck::OutOfRange, 0},
        {"128", "10", EntryCheck::OutOfRange, 0},
        {"abc", "10", EntryCheck::OutOfRange, 0},
        {"1", "10", EntryCheck::Accepted, 1},
        {"127", "10", EntryCheck::Accepted, 127},
    };
    for (const EntryCase& c : cases) {
        // The last two arguments are the lowest and highest values allowed.
        const EntryResult result = CheckEventEntry(c.answer, c.current, 1, 127);
        EXPECT_EQ(result.check, c.check) << c.answer.value_or("<cancel>");
        EXPECT_EQ(result.value, c.value) << c.answer.value_or("<cancel>");
    }
}

class VolumeSet : public ::testing::Test {
protected:
    void SetUp() override {
        // Controller channels here are 0-based while the tables are 1-based. C1 gets 80 then 40,
        // C2 two zeros, C3 100 then the controller-39 event of 60, and C4 gets 50.
        LoadSong(m, ui,
                 {Controller(0, 0, 7, 80), Controller(0, 1, 7, 0), Controller(0, 2, 7, 100), Controller(0, 3, 7, 50),
                  NoteOn(0, 0, 60, 90), Controller(480, 0, 7, 40), Controller(0, 1, 7, 0), Controller(0, 2, 39, 60),
                  NoteOff(480, 0, 60), EndOfTrack(0)});
    }
    // These are the sliders as the view first shows them, so passing them back unchanged must
    // leave the file as it is.
    ChannelSliders Loudest() const { return ReadVolumeLevels(m.tables).loudest; }

    KantiboModule1 m;
    RecordingUiPort ui;
};

TEST_F(VolumeSet, SlidersAndAverageComeFromTheLoudestEvents) {
    const VolumeLevels levels = ReadVolumeLevels(m.tables);
    EXPECT_EQ(levels.loudest[1], 80);
    EXPECT_EQ(levels.loudest[2], 0);
    EXPECT_EQ(levels.loudest[3], 100);
    EXPECT_TRUE(levels.hasEvents[2]);
    EXPECT_FALSE(levels.hasEvents[5]);
    ASSERT_TRUE(levels.average.has_value());
    // The average takes the loudest values of the channels above zero, leaving out C2's 0: (80 +
    // 100 + 50) / 3 = 76 in integer division.
    EXPECT_EQ(*levels.average, (80 + 100 + 50) / 3);
}

TEST_F(VolumeSet, SlidersLeftAloneChangeNothing) {
    const ByteImage before = m.image.FileImage;
    // Each slider equals its channel's loudest value, so no byte changes; C2 is still reported as
    // skipped.
    const auto skipped = SetChannelVolumes(m, Loudest());
    EXPECT_EQ(m.image.FileImage, before);
    EXPECT_TRUE(skipped[2]);
}

TEST_F(VolumeSet, AChannelOfZerosIsSkippedAndTheOthersAreScaledAndCapped) {
    // Each event scales by slider over loudest and is capped at 127. For example, C3's 60 becomes
    // 60 × 127 / 100 = 76.2, kept as 76.
    ChannelSliders sliders = Loudest();
    sliders[1] = 120;  // 80 -> 120, 40 -> 60
    sliders[2] = 90;   // all 0: nothing to scale from
    sliders[3] = 127;  // 100 -> 127, 60 -> 76
    sliders[4] = 127;  // 50 -> 127
    const auto skipped = SetChannelVolumes(m, sliders);
    EXPECT_TRUE(skipped[2]);
    EXPECT_EQ(m.tables.Vol.Value[1], (std::vector<int32_t>{120, 60}));
    EXPECT_EQ(m.tables.Vol.Value[2], (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(m.tables.Vol.Value[3], (std::vector<int32_t>{127, 76}));
    EXPECT_EQ(m.tables.Vol.Value[4], (std::vector<int32_t>{127}));
    // Every table value must also sit in the image at its offset, so the table and the file stay
    // in step.
    for (int channel = 1; channel <= 4; ++channel)
        for (size_t slot = 0; slot < m.tables.Vol.Value[static_cast<size_t>(channel)].size(); ++slot)
            EXPECT_EQ(m.image.FileImage.at(m.tables.Vol.Offset[static_cast<size_t>(channel)][slot]),
                      m.tables.Vol.Value[static_cast<size_t>(channel)][slot]);
}

TEST(VolumeSliders, PercentMovesOnlyChannelsWithEventsRoundedDown) {
    ChannelSliders sliders{};
    sliders[1] = 81;
    sliders[2] = 100;
    sliders[3] = 1;
    std::array<bool, kChannelSlots> events{};
    events[1] = events[3] = true;
    // At -50%, 81 gives 40.5 and 1 gives 0.5, both rounded down. C2 has no events and keeps 100.
    const ChannelSliders down = ScaleSliders(sliders, events, -50);
    EXPECT_EQ(down[1], 40);
    EXPECT_EQ(down[2], 100);
    EXPECT_EQ(down[3], 0);
    // At +50%, 81 gives 121.5 and 1 gives 1.5, again rounded down.
    const ChannelSliders up = ScaleSliders(sliders, events, 50);
    EXPECT_EQ(up[1], 121);
    EXPECT_EQ(up[3], 1);
}

struct TempoBytesCase {
    // shown is the tempo in beats of the signature's denominator. bytes are the three big-endian
    // bytes of microseconds per quarter note.
    int32_t shown;
    int32_t denominator;
    std::array<uint8_t, 3> bytes;
};

TEST(TempoBytesTest, BytesComeFromTheRoundedMicroseconds) {
    // Microseconds are 60,000,000 / (shown × 4 / denominator). So 125 in /8 is 62.5 quarters a
    // minute, giving 960,000, and 180 in /8 equals 90 in /4.
    const std::vector<TempoBytesCase> cases = {
        {120, 4, {0x07, 0xA1, 0x20}},  // 500,000
        {180, 8, {0x0A, 0x2C, 0x2B}},  // 666,666.67 rounds up
        {90, 4, {0x0A, 0x2C, 0x2B}},
        {125, 8, {0x0E, 0xA6, 0x00}},  // 960,000
        {60, 2, {0x07, 0xA1, 0x20}},
    };
    for (const auto& c : cases) {
        const auto bytes = TempoBytes(c.shown, c.denominator);
        ASSERT_TRUE(bytes.has_value()) << c.shown;
        EXPECT_EQ(*bytes, c.bytes) << c.shown << " in /" << c.denominator;
    }
}

TEST(TempoBytesTest, EveryAcceptedTempoGivesBytesThatReadBackAsItsMicroseconds) {
    // Splitting before rounding could leave 256 in the last byte; rounding
    // first cannot.
    for (int32_t denominator : {1, 2, 4, 8, 16, 32})
        for (int32_t tempo = kLowestTempo; tempo <= kHighestTempo; ++tempo) {
            const auto bytes = TempoBytes(tempo, denominator);
            ASSERT_TRUE(bytes.has_value()) << tempo << "/" << denominator;
            // Reassembles the three bytes as one big-endian number.
            const int64_t micros = (*bytes)[0] * 65536 + (*bytes)[1] * 256 + (*bytes)[2];
            // nearbyint rounds halves to even under the default rounding mode.
            EXPECT_EQ(micros, std::llround(std::nearbyint(60'000'000.0 / (tempo * 4.0 / denominator))))
                << tempo << "/" << denominator;
        }
    // 57 in /64 is 3.5625 quarters a minute, or 16,842,105 microseconds, beyond the 16,777,215
    // that three bytes hold. 58 gives 16,551,724, which fits.
    EXPECT_FALSE(TempoBytes(57, 64).has_value()) << "more than three bytes";
    EXPECT_TRUE(TempoBytes(58, 64).has_value());
}

TEST(TempoEntryTest, AnswersAreCheckedBeforeAnythingChanges) {
    // The arguments are the answer, the tempo shown now (nullopt when there is none) and the
    // denominator.
    EXPECT_EQ(CheckTempoEntry(std::nullopt, 120, 4).check, TempoCheck::Cancelled);
    EXPECT_EQ(CheckTempoEntry("", 120, 4).check, TempoCheck::Cancelled);
    // 120.4 is taken as the shown 120. The allowed range is 32 to 280, and with no current tempo a
    // valid answer is accepted.
    EXPECT_EQ(CheckTempoEntry("120.4", 120, 4).check, TempoCheck::Unchanged);
    EXPECT_EQ(CheckTempoEntry("120", std::nullopt, 4).check, TempoCheck::Accepted);
    EXPECT_EQ(CheckTempoEntry("31", 120, 4).check, TempoCheck::OutOfRange);
    EXPECT_EQ(CheckTempoEntry("281", 120, 4).check, TempoCheck::OutOfRange);
    EXPECT_EQ(CheckTempoEntry("32", 120, 4).check, TempoCheck::Accepted);
    EXPECT_EQ(CheckTempoEntry("280", 120, 4).check, TempoCheck::Accepted);
    // Spaces around the number are allowed. 90 in /4 gives 666,666.67 microseconds, rounded to
    // 0x0A2C2B.
    const TempoEntry ninety = CheckTempoEntry(" 90 ", 120, 4);
    EXPECT_EQ(ninety.tempo, 90);
    EXPECT_EQ(ninety.bytes, (std::array<uint8_t, 3>{0x0A, 0x2C, 0x2B}));
    // Unlike event entries, trailing text is not read past: any answer that is not wholly a number
    // is a type mismatch.
    for (const char* bad : {"abc", "90x", "1e999"}) {
        try {
            CheckTempoEntry(bad, 120, 4);
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), kErrTypeMismatch) << bad;
        }
    }
    // Too large for a 16-bit whole number, however large: refused before
    // any conversion, the tempo stays as it is.
    for (const char* huge : {"40000", "1e19", "-1e19", "1e300"}) {
        try {
            CheckTempoEntry(huge, 120, 4);
            ADD_FAILURE() << huge;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), kErrOverflow) << huge;
        }
    }
    // 50 in /64 is 3.125 quarters a minute, or 19,200,000 microseconds, too many for three bytes.
    EXPECT_THROW(CheckTempoEntry("50", 120, 64), RuntimeError) << "no room in three bytes";
}

TEST(TempoListAndMap, ShownInBeatsOfTheSignatureAndMappedPerMeasure) {
    ReadPassTables tables;
    tables.TempoValue = {121, 90};
    tables.TempoOffset = {30, 60};
    tables.TempoPosition = {2.0, 3.5};
    tables.TempoTime = {" 3:01:000", ""};
    // With denominator 2 the stored 121 is shown as 121 × 2 / 4 = 60.5. An empty time is listed as
    // 001:001:000.
    const auto rows = TempoRows(tables, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ShownTempoText(rows[0].tempo), "60.5");
    EXPECT_EQ(rows[1].time, "001:001:000");
    EXPECT_EQ(ShownTempoText(ShownTempo(120, 8)), "240");
    // Positions count whole measures from 0, so 2.0 puts 121 in measure 3 and 3.5 puts 90 in
    // measure 4 onward. Measures before the first tempo hold 0.
    EXPECT_EQ(TempoMap(tables, 4, 6), (std::vector<int32_t>{0, 0, 121, 90, 90, 90}));
    EXPECT_EQ(TempoMap(ReadPassTables{}, 4, 3), (std::vector<int32_t>{0, 0, 0}));
}

TEST(EffectScalingTest, PercentagesRoundHalfToEvenWithinOneTo127) {
    KantiboModule1 m;
    m.image.FileImage = ByteImage(std::vector<uint8_t>(200, 0));
    // Channel 1 holds 5, 7 and 1 at bytes 100 to 102, and channel 2 holds 100 and 0 at bytes 103
    // and 104.
    ControllerTable table = Table({{1, 5, ""}, {1, 7, ""}, {1, 1, ""}, {2, 100, ""}, {2, 0, ""}});
    // Copies each table value into its byte, so the image and the table agree before scaling.
    for (int i = 0; i < 5; ++i) m.image.FileImage.set(100 + i, table.Value[i < 3 ? 1 : 2][static_cast<size_t>(i < 3 ? i : i - 3)]);
    const auto rows = ControllerRows(table, ListEnd::AllEvents);
    // 50% rounds half to even and raises results below 1 to 1: 2.5 gives 2, 3.5 gives 4, and 0.5
    // and 0 give 1.
    EXPECT_EQ(ScaleEffectEvents(m, table, rows, 50), (std::vector<int32_t>{2, 4, 1, 50, 1}));
    // The second call scales the values the first call wrote back: 2, 4, 1, 50 and 1 times 5, with
    // 250 capped to 127.
    EXPECT_EQ(ScaleEffectEvents(m, table, rows, 500), (std::vector<int32_t>{10, 20, 5, 127, 5}));
    EXPECT_EQ(m.image.FileImage.at(103), 127);
    EXPECT_EQ(table.Value[2][0], 127);
}

TEST(PanTableRowsTest, ATableIsReadWholeAndWrittenWithItsProgramNumbers) {
    // Each line is voice;pan;program, ended by CR LF.
    const auto load = ReadPanTableRows("Piano;20;000\r\nBright;064;001\r\nLast;99;017");
    ASSERT_FALSE(load.damaged);
    ASSERT_EQ(load.rows.size(), 3u) << "a last line without its line end counts";
    EXPECT_EQ(load.rows[2].voice, "Last");
    EXPECT_EQ(load.rows[2].pan, "99");
    EXPECT_EQ(load.rows[2].program, "017");
    // Leading zeros are dropped from the program number.
    EXPECT_EQ(ProgramNumberText(load.rows[2].program), "17");
    // Writing ends every row, the last one too, with CR LF.
    EXPECT_EQ(PanTableText(load.rows), "Piano;20;000\r\nBright;064;001\r\nLast;99;017\r\n");
    // The automatic pan reads what the editor writes.
    EXPECT_EQ(ParsePanTable(PanTableText(load.rows)).at("017"), 99);

    const auto damaged = ReadPanTableRows("A;1;000\r\nno fields\r\nB;2;001\r\n");
    // A line without fields marks the table damaged, and only the rows before it are kept.
    EXPECT_TRUE(damaged.damaged);
    EXPECT_EQ(damaged.rows.size(), 1u);

    std::vector<PanTableRow> many;
    // Programs run from 000 to 129. The written text reads back as kPanTableRows rows, ending at
    // program 127.
    for (int i = 0; i < 130; ++i) many.push_back({"Voice", "64", PanText(i)});
    const std::string text = PanTableText(many);
    EXPECT_EQ(ReadPanTableRows(text).rows.size(), kPanTableRows);
    EXPECT_NE(text.find("Voice;64;127\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Voice;64;128"), std::string::npos);
    EXPECT_EQ(PanText(5), "005");
}

// The 128 lines the writer keeps are 128 programs: a row repeating a
// program is written beside them, a 129th program is not.
TEST(PanTableRowsTest, ARepeatedProgramTakesNoneOfTheOthersPlaces) {
    std::vector<PanTableRow> rows;
    // Rows run from 000 to 127, with an extra Again row after 000 and after 127. They are followed
    // by a 129th program, 128, and a repeat of 005.
    for (int i = 0; i < 128; ++i) {
        rows.push_back({"Voice", "64", PanText(i)});
        if (i == 0 || i == 127) rows.push_back({"Again", "20", PanText(i)});
    }
    rows.push_back({"Extra", "30", "128"});
    rows.push_back({"Late", "40", "005"});
    const std::string text = PanTableText(rows);
    const auto written = ReadPanTableRows(text).rows;
    // 128 programs, two Again rows and Late make 131 rows. Voice 127 lands at index 128 because
    // Again 000 sits at index 1.
    ASSERT_EQ(written.size(), 131u);
    EXPECT_EQ(written[1].voice, "Again");
    EXPECT_EQ(written[128].program, "127");
    EXPECT_EQ(written[129].voice, "Again");
    EXPECT_EQ(written[130].voice, "Late") << "a repeat after the 128th program is kept";
    EXPECT_EQ(text.find("Extra"), std::string::npos) << "a 129th program is left out";
    // Parsing keeps one pan per program. For 000 and 127, the Voice row's 64 is kept over the
    // later Again row's 20.
    const auto pans = ParsePanTable(text);
    EXPECT_EQ(pans.size(), 128u);
    EXPECT_EQ(pans.at("000"), 64);
    EXPECT_EQ(pans.at("127"), 64);
}

// A table edited by hand: an empty line inside it and its programs not in
// their places. Each row keeps the program it was written for; only the
// empty line goes.
TEST(PanTableRowsTest, EachRowKeepsItsOwnProgramAcrossAnEmptyLine) {
    // text is read, programs are the keys expected on the rows read, and written is what the
    // writer gives back.
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> programs;
        const char* written;
    } cases[] = {
        {"EmptyLineInside", "A;1;000\r\n\r\nB;2;001\r\n", {"000", "001"}, "A;1;000\r\nB;2;001\r\n"},
        {"ProgramsOutOfPlace", "Strings;30;048\r\nPiano;90;000\n\nBass;;033\r\n", {"048", "000", "033"},
         "Strings;30;048\r\nPiano;90;000\r\nBass;;033\r\n"},
        {"NoKeyTakesItsPlace", "A;1;005\r\n\r\n\r\nB;2\r\nC;3;;x\r\n", {"005", "001", "002"},
         "A;1;005\r\nB;2;001\r\nC;3;002\r\n"},
    };
    // A bare LF also ends a line and is written back as CR LF. A row without a program, such as
    // B;2 or C;3;;x, gets its row index in three digits, 001 and 002.
    for (const Case& c : cases) {
        const auto load = ReadPanTableRows(c.text);
        std::vector<std::string> programs;
        for (const PanTableRow& row : load.rows) programs.push_back(row.program);
        EXPECT_EQ(programs, c.programs) << c.name;
        EXPECT_EQ(PanTableText(load.rows), c.written) << c.name;
        // The automatic pan finds each pan under the same program.
        const auto written = ParsePanTable(c.written);
        // Keys the writer leaves out count as pan 0, and an empty key from the hand-edited text is
        // not compared.
        for (const auto& [key, pan] : ParsePanTable(c.text))
            if (!key.empty()) {
                EXPECT_EQ(written.count(key) ? written.at(key) : 0, pan) << c.name << " " << key;
            }
    }
}

class Labels : public ::testing::Test {
protected:
    Labels() {
        // Each row gives its channel's voice in the Assigned Voice column, as a name, spaces and a
        // bracketed code.
        for (const char* title : {"#", "Section & Time", "Ch", "Voice", "Assigned Voice"}) {
            ListViewColumn column;
            column.Title = title;
            columns.push_back(column);
        }
        rows = {{"1", " 1:01:000", "1", "x", "Grand Piano    [000000000]"},
                {"2", " 1:01:000", "10", "x", "Standard Kit    [127000000]"},
                {"3", " 2:01:000", "1", "x", "Strings    [000000048]"}};
    }
    std::vector<ListViewColumn> columns;
    std::vector<std::vector<std::string>> rows;
    KantiboModule1 m;
};

TEST_F(Labels, ASongsLabelIsItsFirstVoiceRowOrTheGrandPianoWithATrailingBlank) {
    // Only C1 has a volume event, yet other channels are labelled too.
    m.tables.Vol.add(1, 100, 30, "");
    const auto labels = ChannelLabels(m, {columns, rows}, nullptr);
    // C1 takes its first row, not the Strings row at measure 2. C3 has no row and gets Grand Piano
    // with a trailing blank.
    EXPECT_EQ(labels[1], "Grand Piano    [000000000]");
    EXPECT_EQ(labels[10], "Standard Kit    [127000000]");
    EXPECT_EQ(labels[3], "Grand Piano    [000000000] ");
    // The text before the bracket is kept, spaces included. Text with no bracket, or beginning
    // with one, comes back whole.
    EXPECT_EQ(VoiceBeforeCode(labels[10]), "Standard Kit    ");
    EXPECT_EQ(VoiceBeforeCode("no code"), "no code");
    EXPECT_EQ(VoiceBeforeCode("[000000048] "), "[000000048] ");
}

TEST_F(Labels, AStylesPartIsLookedUpThroughTheSectionsUntilTheChannelHasAnEntry) {
    m.file.IsStyle = true;
    // Volume events go on C10, C12 and C14. The loader fakes each section's destination channels,
    // giving C10 an entry in Main A and C12 one in Main C.
    m.tables.Vol.add(10, 100, 31, "");
    m.tables.Vol.add(12, 90, 32, "");
    m.tables.Vol.add(14, 90, 33, "");
    std::vector<std::string> loaded;
    auto loader = [&](const std::string& section) {
        loaded.push_back(section);
        m.style.CasmDestChannel.fill(0);
        if (section == "Main A") m.style.CasmDestChannel[10] = 10;
        if (section == "Main C") m.style.CasmDestChannel[12] = 12;
    };
    const auto labels = ChannelLabels(m, {columns, rows}, loader);
    // Each channel's look-up goes on from the section the last one loaded.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main A", "Main B", "Main C", "Main D", "Intro A", "Intro C"}));
    // C10 is found in Main A and gets -Rhythm, and C12 is found in Main C and gets a padded -Chd1.
    // C14 has an entry in no section loaded, the last being Intro C, so it gets -No Casm.
    EXPECT_EQ(labels[10], "Standard Kit    [127000000]-Rhythm");
    EXPECT_EQ(labels[12], "Grand Piano    [000000000]-Chd1    ") << "without a voice row the label is not trimmed";
    EXPECT_EQ(labels[14], "Grand Piano    [000000000]-No Casm");
    EXPECT_EQ(labels[1], "Grand Piano    [000000000]-") << "no volume events: no part";
    // Part 11 gives Bass padded to nine characters, and part 4 gives an empty text.
    EXPECT_EQ(StylePartText(11), "Bass     ");
    EXPECT_EQ(StylePartText(4), "");
}

}  // namespace
}  // namespace kantibo
