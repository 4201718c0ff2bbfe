/*
 * Feeds small event lists through ReadSong and checks what a read pass leaves in the module's
 * tables, song, voice and style fields and in the test UI. Event helpers take delta ticks, so each
 * event's tick is the sum of the deltas up to it. EventOffsets gives where each event's status
 * byte lies in the built image, and expected offsets add the distance from that byte to the
 * recorded data byte. Recorded times read measure:beat:tick.
 */
#include <gtest/gtest.h>

#include "core/ReadPass.h"
#include "ReadPassFixtures.h"

namespace kantibo {
namespace {

using namespace test;

// Channels are stored one-based, so channel 0 of the events lands at index 1. The volume LSB at
// tick 2000 sits 80 ticks into measure 2 of a 1920-tick 4/4 measure, hence " 2:01:080", and it is
// kept in the same Vol table as controller 7.
TEST(ReadPassTables, RecordEachControllerWithItsValueOffsetAndPosition) {
    const std::vector<Event> events = {
        Marker(0, "Intro"),            // 0
        Controller(0, 0, 7, 100),      // 1  volume, channel 1
        Controller(0, 0, 10, 64),      // 2  pan
        Controller(0, 1, 64, 127),     // 3  sustain, channel 2
        Controller(0, 1, 91, 40),      // 4  reverb
        Controller(0, 1, 93, 0),       // 5  chorus: a value of 0 is an event too
        Controller(2000, 0, 39, 5),    // 6  volume LSB, tick 2000
        Controller(0, 0, 10, 30),      // 7  second pan
        Controller(0, 0, 11, 90),      // 8  expression: not recorded
        EndOfTrack(0),
    };
    // These offsets are where the built image holds each event's status byte; a controller's value
    // is two bytes past it.
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, events), "");

    const ReadPassTables& t = m.tables;
    EXPECT_EQ(t.Vol.Value[1], (std::vector<int32_t>{100, 5}));
    EXPECT_EQ(t.Vol.Offset[1], (std::vector<int32_t>{at[1] + 2, at[6] + 2}));
    EXPECT_EQ(t.Vol.Time[1], (std::vector<std::string>{" 1:01:000", " 2:01:080"}));
    EXPECT_EQ(t.Pan.Value[1], (std::vector<int32_t>{64, 30}));
    EXPECT_EQ(t.Pan.Offset[1], (std::vector<int32_t>{at[2] + 2, at[7] + 2}));
    EXPECT_EQ(t.Sustain.Value[2], (std::vector<int32_t>{127}));
    EXPECT_EQ(t.Reverb.Offset[2], (std::vector<int32_t>{at[4] + 2}));
    EXPECT_EQ(t.Chorus.Value[2], (std::vector<int32_t>{0}));
    EXPECT_EQ(t.Chorus.Time[2], (std::vector<std::string>{" 1:01:000"}));
    // Pan holds no entry at all for a channel with no pan event, rather than an empty list.
    EXPECT_EQ(t.Pan.count(2), 0);
    // A marker is kept as its time and text joined by a semicolon.
    EXPECT_EQ(m.style.MarkerList, (std::vector<std::string>{" 1:01:000;Intro"}));
    // The recorded offsets hold the values.
    EXPECT_EQ(m.image.FileImage.at(t.Vol.Offset[1][1]), 5);
}

// Each tempo value is 60,000,000 divided by the microseconds per quarter: 500000 gives 120, 600000
// gives 100 and 480000 gives 125.
TEST(ReadPassTables, RecordTempoEventsAndKeepTheFirstTempo) {
    const std::vector<Event> events = {
        Tempo(0, 500000),
        Tempo(960, 600000),
        Tempo(1920, 480000),
        EndOfTrack(0),
    };
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, events), "");
    EXPECT_EQ(m.tables.TempoValue, (std::vector<int32_t>{120, 100, 125}));
    // The tempo data starts three bytes past the status byte, after the meta type and length.
    EXPECT_EQ(m.tables.TempoOffset, (std::vector<int32_t>{at[0] + 3, at[1] + 3, at[2] + 3}));
    // Tempo positions count measures from zero: the second tempo at tick 960 is half of a
    // 1920-tick measure, and the third at tick 2880 is one and a half.
    EXPECT_EQ(m.tables.TempoPosition, (std::vector<double>{0.0, 0.5, 1.5}));
    EXPECT_EQ(m.tables.TempoTime, (std::vector<std::string>{" 1:01:000", " 1:03:000", " 2:03:000"}));
    // Only the first tempo sets TempoBpm; later ones go to the tables alone.
    EXPECT_EQ(m.song.TempoBpm, 120);

    // The pipeline resets TempoBpm; a pass keeps what it holds.
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    EXPECT_EQ(m.song.TempoBpm, 120);
}

// Each case reads its events at the given division and checks the times of the channel 1 volume
// events, the measure that holds End of Track, and the meter in force.
struct MeterCase {
    const char* name;
    std::vector<Event> events;
    uint16_t division;
    std::vector<std::string> volumeTimes;  // of the volume events on channel 1, in order
    int32_t measureCount;
    int32_t numerator;
    int32_t denominator;
};

class ReadPassMeter : public ::testing::TestWithParam<MeterCase> {};

TEST_P(ReadPassMeter, PositionsEventsOnTheMeasureGrid) {
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, GetParam().events, GetParam().division), "");
    EXPECT_EQ(m.tables.Vol.Time[1], GetParam().volumeTimes);
    EXPECT_EQ(m.song.MeasureCount, GetParam().measureCount);
    EXPECT_EQ(m.song.TimeSigNum, GetParam().numerator);
    EXPECT_EQ(m.song.TimeSigDen, GetParam().denominator);
}

// ThreeFour: 1440-tick measures put the first volume at measure 2 and the second, 560 ticks later,
// one beat and 80 ticks on; the end at tick 4880 falls in measure 4. SixEight: tick 1690 is 250
// ticks into measure 2, one 240-tick beat plus 10. ChangeToThreeFour: the second volume sits at
// tick 4320, three whole 1440-tick measures.
INSTANTIATE_TEST_SUITE_P(
    Meters, ReadPassMeter,
    ::testing::Values(
        MeterCase{"FourFour",
                  {Controller(0, 0, 7, 1), Controller(2000, 0, 7, 2), EndOfTrack(5679)},
                  480, {" 1:01:000", " 2:01:080"}, 4, 4, 4},
        MeterCase{"ThreeFour",
                  {TimeSignature(0, 3, 2), Controller(1440, 0, 7, 1), Controller(560, 0, 7, 2), EndOfTrack(2880)},
                  480, {" 2:01:000", " 2:02:080"}, 4, 3, 4},
        // 6/8: 1440 ticks a measure, 240 a beat.
        MeterCase{"SixEight",
                  {TimeSignature(0, 6, 3), Controller(1440 + 250, 0, 7, 1), EndOfTrack(0)},
                  480, {" 2:02:010"}, 2, 6, 8},
        // A change of meter does not re-base the ticks: after it, the whole
        // track is reckoned in the new meter.
        MeterCase{"ChangeToThreeFour",
                  {Controller(1920, 0, 7, 1), TimeSignature(1920, 3, 2), Controller(480, 0, 7, 2), EndOfTrack(0)},
                  480, {" 2:01:000", " 4:01:000"}, 4, 3, 4},
        MeterCase{"EndWithinTheFirstMeasure",
                  {Controller(0, 0, 7, 1), EndOfTrack(1900)},
                  480, {" 1:01:000"}, 1, 4, 4}),
    [](const auto& info) { return info.param.name; });

// In 2/4 with 480 ticks a beat, a measure is 960 ticks, so tick 1900 is in measure 2; 12/4 makes a
// 5760-tick measure, which tick 4000 does not leave.
TEST(ReadPassTables, EndOfTrackInMeasureOneCountsFourFourMeasuresOfTheDivision) {
    // 2/4: the end at tick 1900 lies in measure 2 of 960 ticks.
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, {TimeSignature(0, 2, 2), EndOfTrack(1900)}), "");
    EXPECT_EQ(m.song.MeasureCount, 2);
    // 12/4 ending at tick 4000 is still in measure 1: then counted in 4/4 measures.
    ASSERT_EQ(ReadSong(m, ui, {TimeSignature(0, 12, 2), EndOfTrack(4000)}), "");
    EXPECT_EQ(m.song.MeasureCount, 2);
}

// KeyName follows the last key signature and names a major key with its relative minor, so the
// minor flag does not change it: -3 gives "Eb/Cm" either way. The offset of every key signature is
// kept, three bytes past its status byte.
TEST(ReadPassTables, NameTheKeyAndRecordEveryKeySignature) {
    const std::vector<Event> events = {KeySignature(0, -3, false), KeySignature(100, 7, false), EndOfTrack(0)};
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, events), "");
    EXPECT_EQ(m.song.KeyName, "C#/A#m");
    EXPECT_EQ(m.voice.KeySigOffsets, (std::vector<int32_t>{at[0] + 3, at[1] + 3}));
    // The UI is given one key name, that of the last key signature, and not one per event.
    EXPECT_EQ(ui.originalKeys, (std::vector<std::string>{"C#/A#m"}));

    ASSERT_EQ(ReadSong(m, ui, {KeySignature(0, -3, true), EndOfTrack(0)}), "");
    EXPECT_EQ(m.song.KeyName, "Eb/Cm");
    // With no key signature the name is "None" and the offset list stays empty.
    ASSERT_EQ(ReadSong(m, ui, {EndOfTrack(0)}), "");
    EXPECT_EQ(m.song.KeyName, "None");
    EXPECT_TRUE(m.voice.KeySigOffsets.empty());
}

TEST(ReadPassTables, KeepEveryKeySignatureOfAFileWithMany) {
    std::vector<Event> events;
    // Twenty key signatures cycling through 0 to 7 sharps, ten ticks apart.
    for (int i = 0; i < 20; ++i) events.push_back(KeySignature(10, i % 8, false));
    events.push_back(EndOfTrack(0));
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, events), "");
    EXPECT_EQ(m.voice.KeySigOffsets.size(), 20u);
}

// An empty event list still builds an image that starts with the header chunk's 'M'. With no End
// of Track the measure count stays 0, and with no style SysEx the style number is -9.
TEST(ReadPassTables, AnEmptyTrackEndsAtOnce) {
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, {}), "");
    EXPECT_EQ(m.song.MeasureCount, 0);
    EXPECT_EQ(m.song.KeyName, "None");
    EXPECT_EQ(m.image.FileImage.at(0), 'M');
    EXPECT_EQ(m.song.StyleNumber, -9);
}

// Controllers are still recorded when End of Track never comes, but the measure count stays 0
// without it.
TEST(ReadPassTables, ATrackWithoutEndOfTrackEndsAtItsLength) {
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, {Controller(0, 0, 7, 90), Controller(4000, 0, 7, 80)}), "");
    EXPECT_EQ(m.tables.Vol.Value[1].size(), 2u);
    EXPECT_EQ(m.song.MeasureCount, 0);
    EXPECT_EQ(m.song.KeyName, "None");
}

// A meta event between channel events does not end running status: the note data at tick 10 still
// runs on the note-on status. A controller alone does not mark channel 2 used, though the pan that
// runs on it is recorded.
TEST(ReadPassTables, RunningStatusSurvivesAMetaEventInBetween) {
    const std::vector<Event> events = {
        NoteOn(0, 0, 60, 64),
        MetaText(0, 0x01, "x"),
        Running(10, {62, 64}),
        Controller(0, 1, 7, 50),
        Running(0, {10, 20}),  // runs on the controller's status: pan on channel 2
        EndOfTrack(0),
    };
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, events), "");
    EXPECT_TRUE(m.voice.ChannelUsed[1]);
    EXPECT_FALSE(m.voice.ChannelUsed[2]);
    EXPECT_EQ(m.tables.Pan.Value[2], (std::vector<int32_t>{20}));
    // A running event has no status byte, so the pan value is one byte past where the event
    // starts.
    EXPECT_EQ(m.tables.Pan.Offset[2], (std::vector<int32_t>{at[4] + 1}));
    // Reading leaves the image's bytes as they are; no status byte is put in.
    EXPECT_EQ(m.image.FileImage.at(at[0]), 0x90);
}

// ProgramOffsets, BankMsbOffsets and BankLsbOffsets run in step, one entry per program change. A
// bank byte not in effect on that channel is stored as offset 0.
TEST(ReadPassTables, RecordProgramChangesWithTheBankInEffect) {
    const std::vector<Event> events = {
        Controller(0, 0, 0, 0),    // 0 MSB ch1
        Controller(0, 0, 32, 112), // 1 LSB ch1
        ProgramChange(0, 0, 5),    // 2
        ProgramChange(0, 1, 7),    // 3 ch2: no bank select
        Controller(0, 2, 32, 3),   // 4 ch3: LSB without MSB
        ProgramChange(0, 2, 9),    // 5
        Controller(0, 9, 0, 8),    // 6 ch10: a Mega Voice bank MSB
        EndOfTrack(0),
    };
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    m.catalogue.VoiceMode = "Unchanged";
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, events), "");
    EXPECT_EQ(m.voice.ProgramOffsets, (std::vector<int32_t>{at[2] + 1, at[3] + 1, at[5] + 1}));
    EXPECT_EQ(m.voice.BankMsbOffsets, (std::vector<int32_t>{at[0] + 2, 0, 0}));
    EXPECT_EQ(m.voice.BankLsbOffsets, (std::vector<int32_t>{at[1] + 2, 0, at[4] + 2}));
    EXPECT_EQ(m.voice.ChannelProgram[1], 5);
    EXPECT_EQ(m.voice.ChannelLsb[1], 112);
    EXPECT_EQ(m.voice.ChannelMsbOffset[1], at[0] + 2);
    // Channel 2's program change came with no bank select, and ChannelProgram[2] stays 0.
    EXPECT_EQ(m.voice.ChannelProgram[2], 0);
    // The missing MSB is written as -001: the code matches no voice list.
    EXPECT_EQ(m.voice.CurrentVoiceCode, "-001003009");
    EXPECT_TRUE(m.song.BankSelectMissing);
    EXPECT_TRUE(m.song.HasMegaVoices);
    EXPECT_TRUE(m.voice.ProgramOffsets.size() == 3 && ui.rows.empty());
}

TEST(ReadPassTables, TheLastSongNameAndCopyrightWin) {
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui,
                       {MetaText(0, 0x03, "First"), MetaText(0, 0x02, "(c) A"), MetaText(0, 0x03, "Second"),
                        EndOfTrack(0)}),
              "");
    EXPECT_EQ(m.song.SongName, "Second");
    EXPECT_EQ(m.song.CopyrightText, "(c) A");
}

// Lyric and text positions start at 1 for the first measure, unlike TempoPosition, so tick 960 is
// 1.5. Chord positions are kept as text: "1.5" and "2" for ticks 960 and 1920.
TEST(ReadPassTables, FillTheLyricGridListsWithTheirPositions) {
    KantiboModule1 m;
    ReadPassUi ui;
    const std::vector<Event> events = {
        MetaText(0, 0x05, "Hel"),
        MetaText(960, 0x01, "verse"),
        Meta(0, 0x7F, {0x43, 0x7B, 0x01, 0x31, 0x00, 0x7F, 0x7F}),
        Meta(0, 0x7F, {0x43, 0x7B, 0x0C, 0x02, 0x03}),  // not a chord
        SysEx(960, {0x43, 0x7E, 0x02, 0x44, 0x13, 0x33, 0x7F, 0xF7}),
        SysEx(0, {0x43, 0x7E, 0x02, 0x38, 0x00, 0x7F, 0x7F, 0xF7}),  // no such root: left out
        EndOfTrack(0),
    };
    ASSERT_EQ(ReadSong(m, ui, events), "");
    EXPECT_EQ(m.tables.LyricText, (std::vector<std::string>{"Hel"}));
    EXPECT_EQ(m.tables.LyricPos, (std::vector<double>{1.0}));
    EXPECT_EQ(m.tables.TextEventText, (std::vector<std::string>{"verse"}));
    EXPECT_EQ(m.tables.TextEventPos, (std::vector<double>{1.5}));
    EXPECT_EQ(m.tables.XfChordText, (std::vector<std::string>{" C"}));
    EXPECT_EQ(m.tables.XfChordPos, (std::vector<std::string>{"1.5"}));
    EXPECT_EQ(m.tables.SysexChordText, (std::vector<std::string>{" F#7/E"}));
    EXPECT_EQ(m.tables.SysexChordPos, (std::vector<std::string>{"2"}));
    // A SysEx chord whose root matches nothing is dropped without a message.
    EXPECT_TRUE(ui.messages.empty());
}

// A write pass over the same image leaves the SysEx chord list empty; only the read pass fills it.
TEST(ReadPassTables, AChordSysExIsRecordedOnlyByAReadPass) {
    KantiboModule1 m;
    ReadPassUi ui;
    LoadImage(m, Song({SysEx(0, {0x43, 0x7E, 0x02, 0x31, 0x08, 0x7F, 0x7F, 0xF7}), EndOfTrack(0)}));
    m.catalogue.VoiceMode = "Unchanged";
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Write), "");
    EXPECT_TRUE(m.tables.SysexChordText.empty());
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    EXPECT_EQ(m.tables.SysexChordText, (std::vector<std::string>{" Cm"}));
}

// One style SysEx layout per case, with the instrument id and style number the read must find in
// it.
struct StyleSysexCase {
    const char* name;
    Bytes data;
    int32_t instrumentId;
    int32_t styleNumber;
};

class ReadPassStyleNumber : public ::testing::TestWithParam<StyleSysexCase> {};

TEST_P(ReadPassStyleNumber, ReadsTheInstrumentAndStyleNumber) {
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, {SysEx(0, GetParam().data), EndOfTrack(0)}), "");
    EXPECT_EQ(m.song.StyleInstrumentId, GetParam().instrumentId);
    EXPECT_EQ(m.song.StyleNumber, GetParam().styleNumber);
}

// The last case is not a style message, so the id stays 0 and the style number keeps its default
// of -9.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadPassStyleNumber,
    ::testing::Values(
        StyleSysexCase{"A", {0x43, 0x73, 0x01, 0x11, 0x00, 0x16, 0x01, 0x05, 0xF7}, 0x01, 133},
        StyleSysexCase{"B", {0x43, 0x73, 0x01, 0x7C, 0x11, 0x00, 0x16, 0x02, 0x03, 0xF7}, 0x7C, 259},
        StyleSysexCase{"C", {0x43, 0x73, 0x01, 0x45, 0x00, 0x00, 0x03, 0x04, 0x00, 0x00, 0x01, 0x0A, 0xF7}, 0x45, 138},
        StyleSysexCase{"None", {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}, 0, -9}),
    [](const auto& info) { return info.param.name; });

TEST(ReadPassTables, NoteXgOnAndVoicesSetBySysEx) {
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui,
                       {SysEx(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}),
                        SysEx(0, {0x43, 0x10, 0x4C, 0x08, 0x00, 0x03, 0x05, 0xF7}), EndOfTrack(0)}),
              "");
    EXPECT_TRUE(m.song.XgOnFound);
    EXPECT_TRUE(m.song.VoicesBySysex);
    EXPECT_TRUE(m.EditFlags[kFlagVoicesInSysex]);
}

}  // namespace
}  // namespace kantibo
