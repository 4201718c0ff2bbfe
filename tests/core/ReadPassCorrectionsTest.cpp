#include <gtest/gtest.h>

#include "core/ReadPass.h"
#include "core/ReadPassContext.h"
#include "ReadPassFixtures.h"

namespace kantibo {
namespace {

using namespace test;

// The bytes of a SysEx event's data in the image after a pass.
Bytes SysexDataAfter(const KantiboModule1& m, int32_t eventOffset, size_t count) {
    const auto bytes = m.image.FileImage.bytes();
    return Bytes(bytes.begin() + eventOffset + 2, bytes.begin() + eventOffset + 2 + static_cast<long>(count));
}

struct SysexFixCase {
    const char* name;
    Bytes data;
    int16_t disableCat;
    Bytes expected;
    int flag;  // -1: none set
};

class ReadPassSysexFix : public ::testing::TestWithParam<SysexFixCase> {};

TEST_P(ReadPassSysexFix, RewritesTheMessageInAReadPassOnly) {
    const auto& c = GetParam();
    const std::vector<Event> events = {SysEx(0, c.data), EndOfTrack(0)};
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    m.options.DisableCat = c.disableCat;
    m.catalogue.VoiceMode = "Unchanged";
    LoadImage(m, Song(events));
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Write), "");
    EXPECT_EQ(SysexDataAfter(m, at[0], c.data.size()), c.data);

    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    EXPECT_EQ(SysexDataAfter(m, at[0], c.data.size()), c.expected);
    for (int flag = 0; flag < kEditFlagCount; ++flag) EXPECT_EQ(m.EditFlags[flag], flag == c.flag) << flag;

    // A second pass finds nothing more to change.
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    EXPECT_EQ(SysexDataAfter(m, at[0], c.data.size()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ReadPassSysexFix,
    ::testing::Values(
        SysexFixCase{"AccompanimentStart", {0x43, 0x60, 0x7A, 0xF7}, 0, {0x44, 0x60, 0x7A, 0xF7},
                     kFlagDisabledAutoAccompaniment},
        SysexFixCase{"AftertouchAmplitude", {0x43, 0x10, 0x4C, 0x08, 0x00, 0x4F, 0x40, 0xF7}, 1,
                     {0x44, 0x10, 0x4C, 0x08, 0x00, 0x4F, 0x40, 0xF7}, kFlagDisabledChannelAftertouch},
        SysexFixCase{"AftertouchAmplitudeKept", {0x43, 0x10, 0x4C, 0x08, 0x00, 0x4F, 0x40, 0xF7}, 0,
                     {0x43, 0x10, 0x4C, 0x08, 0x00, 0x4F, 0x40, 0xF7}, -1},
        SysexFixCase{"Detune", {0x43, 0x10, 0x4C, 0x08, 0x00, 0x09, 0x08, 0x05, 0xF7}, 0,
                     {0x43, 0x10, 0x4C, 0x08, 0x00, 0x09, 0x08, 0x00, 0xF7}, kFlagDefeatedDetune},
        // Too short to hold the detune's second data byte: its F7 is kept.
        SysexFixCase{"DetuneTooShort", {0x43, 0x10, 0x4C, 0x08, 0x00, 0x09, 0x08, 0xF7}, 0,
                     {0x43, 0x10, 0x4C, 0x08, 0x00, 0x09, 0x08, 0xF7}, -1},
        SysexFixCase{"LyricDisplay", {0x00, 0x20, 0x24, 0x00, 0x08, 0xF7}, 0, {0x09, 0x20, 0x24, 0x00, 0x08, 0xF7},
                     kFlagDisabledLyricDisplay},
        SysexFixCase{"MasterTuning", {0x43, 0x00, 0x27, 0x30, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0xF7}, 0,
                     {0x43, 0x00, 0x27, 0x30, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0xF7}, kFlagResetMasterTuning},
        // Shorter than the four tuning bytes: the next event must not be overwritten.
        SysexFixCase{"MasterTuningTooShort", {0x43, 0x00, 0x27, 0x30, 0x00, 0x00, 0x01, 0xF7}, 0,
                     {0x43, 0x00, 0x27, 0x30, 0x00, 0x00, 0x01, 0xF7}, -1}),
    [](const auto& info) { return info.param.name; });

TEST(ReadPassCorrections, ChannelAftertouchIsSilencedOnlyWhenSwitchedOff) {
    const std::vector<Event> events = {ChannelAftertouch(0, 0, 90), EndOfTrack(0)};
    const auto at = EventOffsets(events);
    for (int16_t disableCat : {0, 1}) {
        KantiboModule1 m;
        ReadPassUi ui;
        m.options.DisableCat = disableCat;
        ASSERT_EQ(ReadSong(m, ui, events), "");
        EXPECT_EQ(m.image.FileImage.at(at[0] + 1), disableCat ? 0 : 90);
        EXPECT_EQ(m.EditFlags[kFlagDisabledChannelAftertouch], disableCat == 1);
    }
}

TEST(ReadPassCorrections, RpnLsbBecomes127ForThePsr2000Only) {
    const std::vector<Event> events = {Controller(0, 0, 100, 0), EndOfTrack(0)};
    const auto at = EventOffsets(events);
    for (const char* model : {"PSR-2000", "TYROS"}) {
        KantiboModule1 m;
        ReadPassUi ui;
        m.catalogue.TargetModel = model;
        ASSERT_EQ(ReadSong(m, ui, events), "");
        const bool psr2000 = std::string(model) == "PSR-2000";
        EXPECT_EQ(m.image.FileImage.at(at[0] + 2), psr2000 ? 0x7F : 0x00) << model;
        EXPECT_EQ(m.EditFlags[kFlagChangedRpnLsb], psr2000) << model;
    }
}

TEST(ReadPassCorrections, TheGsHandClapIsSilencedExceptOnAGmSoundCard) {
    const std::vector<Event> events = {NoteOn(0, 9, 39, 100), NoteOn(0, 9, 38, 100), NoteOn(0, 0, 39, 100),
                                       EndOfTrack(0)};
    const auto at = EventOffsets(events);
    for (const char* model : {"TYROS", "GM Sound Card"}) {
        KantiboModule1 m;
        ReadPassUi ui;
        m.catalogue.TargetModel = model;
        ASSERT_EQ(ReadSong(m, ui, events), "");
        const bool silenced = std::string(model) == "TYROS";
        EXPECT_EQ(m.image.FileImage.at(at[0] + 2), silenced ? 0 : 100) << model;
        EXPECT_EQ(m.image.FileImage.at(at[1] + 2), 100);
        EXPECT_EQ(m.image.FileImage.at(at[2] + 2), 100);
        EXPECT_EQ(m.EditFlags[kFlagDisabledGsHandclap], silenced);
    }
}

TEST(ReadPassCorrections, GmDrumsOnChannelNineMoveToTenForAGmSoundCard) {
    const std::vector<Event> events = {
        Controller(0, 8, 0, 127), Controller(0, 8, 32, 0), ProgramChange(0, 8, 0),
        NoteOn(0, 8, 36, 100),  // 3: status 98
        Running(0, {38, 100}),  // 4: follows the status of event 3
        EndOfTrack(0),
    };
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    m.catalogue.VoiceMode = "GM";
    m.catalogue.TargetModel = "GM Sound Card";
    m.voice.ChannelMsb[9] = 127;
    ASSERT_EQ(ReadSong(m, ui, events), "");
    EXPECT_EQ(m.image.FileImage.at(at[3]), 0x99);
    EXPECT_EQ(m.image.FileImage.at(at[4]), 38);
    EXPECT_TRUE(m.EditFlags[kFlagRedirectedChannel9]);

    // The next pass reads both notes on channel 10.
    m.voice.ChannelUsed = {};
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    EXPECT_TRUE(m.voice.ChannelUsed[10]);
    EXPECT_FALSE(m.voice.ChannelUsed[9]);
}

TEST(ReadPassCorrections, ASongsChannelTenDrumBankBecomes127Over0) {
    const std::vector<Event> events = {Controller(0, 9, 0, 0), Controller(0, 9, 32, 0), ProgramChange(0, 9, 25),
                                       EndOfTrack(0)};
    const auto at = EventOffsets(events);
    struct Case {
        const char* mode;
        bool isStyle;
        bool changed;
    };
    for (const Case& c : {Case{"Panel", false, true}, Case{"Panel", true, false}, Case{"Unchanged", false, false},
                          Case{"Ignore", false, false}}) {
        KantiboModule1 m;
        ReadPassUi ui;
        m.catalogue.VoiceMode = c.mode;
        m.file.IsStyle = c.isStyle;
        ASSERT_EQ(ReadSong(m, ui, events), "");
        EXPECT_EQ(m.image.FileImage.at(at[0] + 2), c.changed ? 127 : 0) << c.mode << c.isStyle;
        EXPECT_EQ(m.image.FileImage.at(at[1] + 2), 0);
    }
}

TEST(ReadPassCorrections, LyricBlanksBecomeUnderscoresButTheLastCharacterStays) {
    const std::vector<Event> events = {MetaText(0, 0x05, "Hel lo "), EndOfTrack(0)};
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    m.player.UnderscoreLyrics = true;
    ASSERT_EQ(ReadSong(m, ui, events), "");
    EXPECT_EQ(m.tables.LyricText, (std::vector<std::string>{"Hel_lo "}));
    EXPECT_EQ(m.image.FileImage.text(at[0] + 3, 7), "Hel_lo ");
}

TEST(ReadPassCorrections, KaraokeTextBecomesLyricsInTheImage) {
    const std::vector<Event> events = {MetaText(0, 0x01, "la"), MetaText(480, 0x01, "di"), EndOfTrack(0)};
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    m.options.KarToMid = 1;
    ASSERT_EQ(ReadSong(m, ui, events), "");
    EXPECT_EQ(m.tables.LyricText, (std::vector<std::string>{"la", "di"}));
    EXPECT_EQ(m.tables.LyricPos, (std::vector<double>{1.0, 1.25}));
    EXPECT_TRUE(m.tables.TextEventText.empty());
    EXPECT_EQ(m.image.FileImage.at(at[0] + 1), 0x05);

    m.options.KarToMid = 0;
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    EXPECT_EQ(m.tables.LyricText, (std::vector<std::string>{"la", "di"}));
    EXPECT_TRUE(m.tables.TextEventText.empty());
}

TEST(ReadPassCorrections, OnlyTheTranspositionPassMovesNotes) {
    const std::vector<Event> events = {NoteOn(0, 0, 60, 100), NoteOff(10, 0, 60), NoteOn(0, 8, 36, 100),
                                       NoteOn(0, 9, 36, 100), NoteOn(0, 10, 127, 100), EndOfTrack(0)};
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, events), "");
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    EXPECT_EQ(m.image.FileImage.at(at[0] + 1), 60);

    TrackPassSettings transpose;
    transpose.SemitoneShift = 2;
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read, transpose), "");
    EXPECT_EQ(m.image.FileImage.at(at[0] + 1), 62);
    EXPECT_EQ(m.image.FileImage.at(at[1] + 1), 62);
    EXPECT_EQ(m.image.FileImage.at(at[2] + 1), 36);  // channel 9
    EXPECT_EQ(m.image.FileImage.at(at[3] + 1), 36);  // channel 10
    EXPECT_EQ(m.image.FileImage.at(at[4] + 1), 117);  // 129 goes back an octave

    transpose.SemitoneShift = -12;
    m.file.IsStyle = true;
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read, transpose), "");
    EXPECT_EQ(m.image.FileImage.at(at[0] + 1), 62);
}

class ShiftNotes : public WritePassRules {
public:
    void ConvertVoice(TrackPass& pass) override {
        ++conversions;
        pass.m.image.FileImage.set(pass.cursor.ReadPos + 1, 48);
    }
    void AdjustNote(TrackPass&, NoteBytes& note) override { note.Velocity = 200; }
    int conversions = 0;
};

TEST(ReadPassWriteMode, ConvertsThroughItsRulesAndListsEveryProgramChange) {
    const std::vector<Event> events = {
        Marker(0, "Main A"), Controller(0, 0, 0, 0), Controller(0, 0, 32, 0), ProgramChange(0, 0, 0),
        NoteOn(0, 0, 60, 100), ProgramChange(1920, 1, 7), EndOfTrack(0),
    };
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    m.file.IsStyle = true;
    m.catalogue.SourceCollection.emplace();
    m.catalogue.SourceCollection->Add("PNLGrand Piano", "000000000");
    m.catalogue.TargetCollection.emplace();
    m.catalogue.TargetCollection->Add("Choir", "000000048");
    ShiftNotes rules;
    TrackPassSettings settings;
    settings.WriteRules = &rules;
    LoadImage(m, Song(events));
    ui.rows.push_back({"stale"});
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Write, settings), "");

    EXPECT_EQ(rules.conversions, 2);
    EXPECT_EQ(m.image.FileImage.at(at[3] + 1), 48);
    EXPECT_EQ(m.image.FileImage.at(at[4] + 2), 127);  // the rules' velocity, capped
    ASSERT_EQ(ui.rows.size(), 2u);
    EXPECT_EQ(ui.rows[0], (std::vector<std::string>{"1", "Main A 1:01:000", "1", "PNLGrand Piano    [000000000]",
                                                    "Choir    [000000048]"}));
    EXPECT_EQ(ui.rows[1], (std::vector<std::string>{"2", "Main A 2:01:000", "2", "[000000007]", "Choir    [000000048]"}));
}

class RefuseAll : public WritePassRules {
public:
    bool RefusePass(TrackPass& pass) override {
        pass.ui.ShowMessage("Please select an instrument first");
        return true;
    }
};

TEST(ReadPassWriteMode, ARefusedPassChangesNothingButTheSongFacts) {
    KantiboModule1 m;
    ReadPassUi ui;
    ASSERT_EQ(ReadSong(m, ui, {Controller(0, 0, 7, 100), EndOfTrack(0)}), "");
    const ByteImage before = m.image.FileImage;
    RefuseAll refuse;
    TrackPassSettings settings;
    settings.WriteRules = &refuse;
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Write, settings), "");
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Please select an instrument first"}));
    EXPECT_EQ(m.image.FileImage, before);
    EXPECT_EQ(m.tables.Vol.Value[1], (std::vector<int32_t>{100}));
    EXPECT_EQ(m.song.StyleNumber, -9);
}

TEST(SetVoiceViewColumns, GivesTheFiveColumnsInOrder) {
    ReadPassUi ui;
    SetVoiceViewColumns(ui);
    ASSERT_EQ(ui.columns.size(), 5u);
    const char* titles[] = {"#", "Section & Time", "Ch", "Voice", "Assigned Voice"};
    const int widths[] = {300, 1450, 400, 2550, 2550};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ui.columns[i].Title, titles[i]);
        EXPECT_EQ(ui.columns[i].WidthTwips, widths[i]);
    }
    EXPECT_EQ(ui.columns[0].Tag, "NUMBER");
    EXPECT_EQ(ui.columns[2].Tag, "NUMBER");
    EXPECT_EQ(ui.columns[1].Alignment, ListViewColumn::Align::Centre);
}

}  // namespace
}  // namespace kantibo
