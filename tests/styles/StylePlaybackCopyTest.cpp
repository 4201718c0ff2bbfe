#include <gtest/gtest.h>

#include "StyleFixture.h"
#include "foundation/ReportErrors.h"
#include "styles/CasmSectionReader.h"
#include "styles/StylePlaybackCopy.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

using namespace test;

// Destination channel bytes (0-based) of the style parts.
constexpr int kSubRhythm = 8;
constexpr int kRhythm = 9;
constexpr int kBass = 10;
constexpr int kChord1 = 11;

// The offset of each event's first byte after its delta time.
std::vector<int64_t> EventOffsets(const std::vector<Event>& events) {
    std::vector<int64_t> offsets;
    int64_t at = 22;
    for (const auto& event : events) {
        at += static_cast<int64_t>(Vlq(event.delta).size());
        offsets.push_back(at);
        at += static_cast<int64_t>(event.bytes.size());
    }
    return offsets;
}

class PlaybackCopy : public ::testing::Test {
protected:
    // Builds the style, makes the player's copy and keeps the event offsets.
    void Make(const std::vector<Event>& track, const Bytes& casm) {
        events = track;
        offsets = EventOffsets(track);
        image = StyleImage(track, {casm, SmallOts(), MusicFinderChunk({Fnrp({.title = "Song"})})});
        LoadStyle(m, image);
        MakeStylePlaybackCopy(m, ui);
        copy = m.image.ScratchImage.bytes();
    }
    int Note(size_t event) const { return copy.at(static_cast<size_t>(offsets.at(event) + 1)); }
    int Velocity(size_t event) const { return copy.at(static_cast<size_t>(offsets.at(event) + 2)); }
    int Status(size_t event) const { return copy.at(static_cast<size_t>(offsets.at(event))); }

    KantiboModule1 m;
    RecordingUiPort ui;
    std::vector<Event> events;
    std::vector<int64_t> offsets;
    Bytes image;
    Bytes copy;
};

TEST_F(PlaybackCopy, HoldsJustTheSongTrackEndingWithItsEndOfTrack) {
    std::vector<Event> track{Marker(0, "Main A"), NoteOn(0, 10, 40, 100), NoteOff(480, 10, 40), EndOfTrack(0)};
    Make(track, SmallCasm());
    const size_t trackEnd = static_cast<size_t>(OffsetOf(image, "CASM"));
    ASSERT_EQ(copy.size(), trackEnd);
    EXPECT_EQ(Slice(copy, 0, 22), Slice(image, 0, 22));
    EXPECT_EQ(Slice(copy, static_cast<int64_t>(copy.size()) - 3, 3), (Bytes{0xFF, 0x2F, 0x00}));
    EXPECT_EQ(m.image.ScratchImage.be32(18), copy.size() - 22) << "the track length counts up to its End of Track";
    EXPECT_EQ(OffsetOf(copy, "CASM"), -1);
    EXPECT_EQ(OffsetOf(copy, "OTSc"), -1);
    EXPECT_TRUE(ui.messages.empty());
    // The file image itself is not changed.
    EXPECT_EQ(m.image.FileImage.bytes(), image);
}

TEST_F(PlaybackCopy, TakesEachSectionsRoutingFromItsOwnCasmRecord) {
    // Source channel 11 is chord 1 in Main A and the bass, recorded in D, in Main B.
    Bytes casm = Casm({Cseg({Sdec("Main A"), Ctab({.source = 11, .destination = kChord1})}),
                       Cseg({Sdec("Main B"), Ctab({.source = 11, .destination = kBass, .sourceRoot = 2})})});
    std::vector<Event> track{Marker(0, "Main A"), NoteOn(0, 11, 58, 90), NoteOff(480, 11, 58),
                             Marker(0, "Main B"), NoteOn(0, 11, 55, 90), NoteOff(480, 11, 55), EndOfTrack(0)};
    Make(track, casm);
    // Pitch class 10 of a chord part is written as G one octave up.
    EXPECT_EQ(Note(1), 48 + 19);
    EXPECT_EQ(Note(2), 48 + 19);
    // G over the root D is pitch class 5 and becomes E for the bass.
    EXPECT_EQ(Note(4), 52);
    EXPECT_EQ(Note(5), 52);
    EXPECT_EQ(Velocity(4), 90);
    // Afterwards the tables describe the last section of the track.
    EXPECT_EQ(m.style.CasmDestChannel[12], kBass + 1);
    EXPECT_EQ(m.style.CasmSourceRoot[12], 2);
}

// The tables that the last section of one copy, a section audition or
// another style left behind do not reach the next copy: each write of the
// playback file gives the same bytes.
TEST_F(PlaybackCopy, EveryCopyStartsWithoutARecord) {
    // Source channel 12 has a record in Main B only, which comes last.
    Bytes casm = Casm({Cseg({Sdec("Main A"), Ctab({.source = 11, .destination = kBass})}),
                       Cseg({Sdec("Main B"), Ctab({.source = 12, .destination = kChord1, .sourceRoot = 5})})});
    std::vector<Event> track{NoteOn(0, 12, 61, 90), Marker(0, "Main A"),   NoteOn(0, 12, 60, 90),
                             NoteOff(480, 12, 60),  Marker(0, "Main B"),   NoteOn(0, 12, 65, 90),
                             NoteOff(480, 12, 65),  EndOfTrack(0)};
    Make(track, casm);
    // Before the part's first record it is silent and keeps its notes.
    EXPECT_EQ(Note(0), 61);
    EXPECT_EQ(Velocity(0), 0);
    EXPECT_EQ(Velocity(2), 0);
    // F over the root F is C for a chord part.
    EXPECT_EQ(Note(5), 60);
    EXPECT_EQ(Velocity(5), 90);

    MakeStylePlaybackCopy(m, ui);
    EXPECT_EQ(m.image.ScratchImage.bytes(), copy);
    GetChannels(m, "Main B");
    MakeStylePlaybackCopy(m, ui);
    EXPECT_EQ(m.image.ScratchImage.bytes(), copy);
}

TEST_F(PlaybackCopy, IntrosAndEndingsKeepEveryPitchClass) {
    Bytes casm = Casm({Cseg({Sdec("Main A,Ending A"), Ctab({.source = 3, .destination = kBass, .sourceRoot = 2})})});
    std::vector<Event> track{Marker(0, "Main A"),   NoteOn(0, 3, 54, 80), NoteOn(0, 3, 55, 80),
                             Marker(0, "Ending A"), NoteOn(0, 3, 55, 80), EndOfTrack(0)};
    Make(track, casm);
    EXPECT_EQ(Note(1), 52);
    EXPECT_EQ(Note(2), 52);
    EXPECT_EQ(Note(4), 53);
}

TEST_F(PlaybackCopy, SilencesHighNotesAndPartsThatDoNotPlayOnAMajorChord) {
    Bytes casm = Casm({Cseg({Sdec("Main A"), Ctab({.source = 1, .destination = kBass}),
                             Ctab({.source = 2, .destination = kChord1, .chordMute = {3, 255, 255, 255, 0xFE}}),
                             Ctab({.source = 9, .destination = kRhythm, .chordMute = {0, 0, 0, 0, 0}})})});
    std::vector<Event> track{Marker(0, "Main A"),  NoteOn(0, 1, 96, 100), NoteOn(0, 1, 95, 100),
                             NoteOn(0, 2, 60, 100), Running(0, {64, 100}), NoteOn(0, 9, 36, 100), EndOfTrack(0)};
    Make(track, casm);
    EXPECT_EQ(Velocity(1), 0);
    EXPECT_EQ(Velocity(2), 100);
    EXPECT_EQ(Velocity(3), 0);
    // Running status: the data bytes start right at the event's offset.
    EXPECT_EQ(copy.at(static_cast<size_t>(offsets[4] + 1)), 0);
    EXPECT_EQ(Velocity(5), 100);
}

struct LimitCase {
    const char* name;
    int low;
    int high;
    int note;
    int expected;
};

class NoteLimits : public PlaybackCopy, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(NoteLimits, FoldNotesByOctaves) {
    const auto& c = GetParam();
    Bytes casm = Casm({Cseg({Sdec("Main A"), Ctab({.source = 4, .destination = 0, .noteLow = c.low,
                                                    .noteHigh = c.high})})});
    Make({Marker(0, "Main A"), NoteOn(0, 4, c.note, 100), EndOfTrack(0)}, casm);
    EXPECT_EQ(Note(1), c.expected);
    EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Octaves, NoteLimits,
    ::testing::Values(LimitCase{"RaisedToTheLowLimit", 60, 127, 40, 64},
                      LimitCase{"LoweredBelowTheHighLimit", 0, 50, 70, 46},
                      LimitCase{"HighLimitZeroNeverLowers", 0, 0, 120, 120},
                      // A low limit above 127 must not produce a byte that is no data byte.
                      LimitCase{"LowLimitAboveTheNoteRange", 130, 0, 60, 120},
                      LimitCase{"HighLimitAboveTheNoteRange", 125, 255, 60, 120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaybackCopy, MovesDrumPartsToChannelTenAndLeavesRunningStatusAlone) {
    Bytes casm = Casm({Cseg({Sdec("Main A"), Ctab({.source = 8, .destination = kSubRhythm}),
                             Ctab({.source = 7, .destination = kRhythm})})});
    std::vector<Event> track{Marker(0, "Main A"),   NoteOn(0, 8, 31, 100), Running(0, {38, 90}),
                             NoteOn(0, 7, 31, 100), NoteOff(0, 7, 31),     EndOfTrack(0)};
    Make(track, casm);
    EXPECT_EQ(Status(1), 0x99);
    EXPECT_EQ(Slice(copy, offsets[2], 2), (Bytes{38, 90}));
    EXPECT_EQ(Status(3), 0x99);
    EXPECT_EQ(Status(4), 0x89);
    EXPECT_EQ(Note(1), 31);
    EXPECT_EQ(Note(3), 31);
}

TEST_F(PlaybackCopy, ReplacesRhythmNotesForAGeneralMidiSoundCard) {
    Bytes casm = Casm({Cseg({Sdec("Main A"), Ctab({.source = 8, .destination = kSubRhythm}),
                             Ctab({.source = 7, .destination = kRhythm})})});
    m.catalogue.TargetModel = "GM Sound Card";
    std::vector<Event> track{Marker(0, "Main A"), NoteOn(0, 8, 31, 100), NoteOn(0, 7, 31, 100),
                             Running(0, {17, 100}), NoteOn(0, 7, 36, 100), EndOfTrack(0)};
    Make(track, casm);
    EXPECT_EQ(Note(1), 31);
    EXPECT_EQ(Note(2), 38);
    EXPECT_EQ(copy.at(static_cast<size_t>(offsets[3])), 69);
    EXPECT_EQ(Note(4), 36);
    EXPECT_EQ(m.image.FileImage.at(offsets[2] + 1), 31);
}

TEST_F(PlaybackCopy, StepsOverMetaAndSystemExclusiveEvents) {
    Bytes casm = Casm({Cseg({Sdec("Main A"), Ctab({.source = 0, .destination = kBass, .sourceRoot = 2})})});
    std::vector<Event> track{MetaText(0, 0x03, "Style name"),
                             Tempo(0, 500000),
                             TimeSignature(0, 4, 2),
                             KeySignature(0, 0, false),
                             Meta(0, 0x7F, Bytes{0x43, 0x73, 0x01}),
                             Meta(0, 0x21, Bytes{0}),
                             SysEx(0, Bytes{0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}),
                             MetaText(0, 0x01, std::string(200, 'x')),  // a two-byte length
                             Marker(0, "Main A"),
                             Controller(0, 0, 7, 100),
                             ProgramChange(0, 0, 33),
                             PitchBend(0, 0, 8192),
                             NoteOn(0, 0, 55, 100),
                             EndOfTrack(0)};
    Make(track, casm);
    EXPECT_EQ(Note(12), 52);
    EXPECT_EQ(Slice(copy, static_cast<int64_t>(copy.size()) - 3, 3), (Bytes{0xFF, 0x2F, 0x00}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlaybackCopy, GivesATrackWithoutEndOfTrackOneOfItsOwn) {
    Bytes casm = SmallCasm();
    std::vector<Event> track{Marker(0, "Main A"), NoteOn(0, 10, 48, 100), NoteOff(480, 10, 48)};
    Make(track, casm);
    const size_t trackEnd = static_cast<size_t>(OffsetOf(image, "CASM"));
    ASSERT_EQ(copy.size(), trackEnd + 4);
    EXPECT_EQ(Slice(copy, 22, static_cast<int64_t>(trackEnd) - 22), Slice(image, 22, static_cast<int64_t>(trackEnd) - 22));
    EXPECT_EQ(Slice(copy, static_cast<int64_t>(trackEnd), 4), (Bytes{0x00, 0xFF, 0x2F, 0x00}));
    EXPECT_EQ(m.image.ScratchImage.be32(18), copy.size() - 22);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlaybackCopy, EndsTheTrackBeforeAnEventThatRunsPastIt) {
    // A SysEx whose length runs far past the end of the track.
    std::vector<Event> track{Marker(0, "Main A"), NoteOn(0, 10, 48, 100), Raw(0, {0xF0, 0x83, 0x00, 0x43}),
                             NoteOff(480, 10, 48), EndOfTrack(0)};
    Make(track, SmallCasm());
    const int64_t lastWhole = offsets[1] + 2;
    ASSERT_EQ(copy.size(), static_cast<size_t>(lastWhole + 5));
    EXPECT_EQ(Slice(copy, 22, lastWhole - 21), Slice(image, 22, lastWhole - 21));
    EXPECT_EQ(Slice(copy, lastWhole + 1, 4), (Bytes{0x00, 0xFF, 0x2F, 0x00}));
    EXPECT_EQ(m.image.ScratchImage.be32(18), copy.size() - 22);
}

TEST(PrepareStyle, ReportsATruncatedFileAndClosesTheCopyAfterItsLastWholeEvent) {
    KantiboModule1 m;
    RecordingUiPort ui;
    // No CASM can be found in a truncated file, so the part has no major
    // chord to play on: a velocity of 0 keeps the copy equal to the track.
    std::vector<Event> track{Marker(0, "Main A"), NoteOn(0, 10, 48, 0), NoteOff(480, 10, 48)};
    const auto actual = static_cast<uint32_t>(TrackChunk(track).size() - 8);
    Bytes image = MidiImageBuilder(1920).trackWithLength(track, actual + 100).build();
    LoadStyle(m, image);
    MakeStylePlaybackCopy(m, ui);
    EXPECT_EQ(m.image.ScratchImage.bytes(),
              Concat({Slice(image, 0, 18), Bytes{0, 0, 0, static_cast<uint8_t>(actual + 4)}, Slice(image, 22, actual),
                      Bytes{0x00, 0xFF, 0x2F, 0x00}}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{*ErrorReportText(9, "Subscript out of range", "PrepareStyle")});
}

}  // namespace
}  // namespace kantibo
