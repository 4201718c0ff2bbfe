// Reading Standard MIDI Files: what becomes an event, what is dropped, how
// notes and RPN groups are put together, and how damaged files are refused.

#include <gtest/gtest.h>

#include <algorithm>

#include "QzTestSupport.h"

namespace qz::test {
namespace {

using namespace kantibo::test;  // the image builder's events

class ReaderTest : public ::testing::Test {
protected:
    // Each helper rereads the whole list through Rows, which rewinds the cursor first, so helpers
    // may be called in any order.
    uint32_t load(const Bytes& bytes) { return LoadBytes(file, folder, bytes); }
    std::vector<uint32_t> types() {
        std::vector<uint32_t> out;
        for (const Row& row : Rows(file)) out.push_back(row.type);
        return out;
    }
    int32_t count() { return static_cast<int32_t>(Rows(file).size()); }

    TempFolder folder;
    QzFile file;
};

TEST_F(ReaderTest, OverlappingNotesOfOneKeyEndInTheOrderTheyBegan) {
    ASSERT_EQ(load(MidiImageBuilder(96)
                       .track({NoteOn(0, 0, 60, 100), NoteOn(10, 0, 60, 90), NoteOff(20, 0, 60), NoteOff(20, 0, 60),
                               EndOfTrack()})
                       .build()),
              0u);
    int32_t time, channel, key, velocity, length;
    ASSERT_EQ(QZ_ReadNote(file, 0, &time, &channel, &key, &velocity, &length), 0u);
    // The first note off ends the first note, at 30. The second note, from 10, ends at 50, so its
    // length is 40. Id 2 is that first note off, not a note.
    EXPECT_EQ(length, 30);
    ASSERT_EQ(QZ_ReadNote(file, 1, &time, &channel, &key, &velocity, &length), 0u);
    EXPECT_EQ(time, 10);
    EXPECT_EQ(length, 40);
    EXPECT_EQ(QZ_ReadNote(file, 2, &time, &channel, &key, &velocity, &length), uint32_t{QZ_ERR_BAD_ID});
}

TEST_F(ReaderTest, UnpairedNoteOnsAndOffsStayWithoutPartners) {
    ASSERT_EQ(load(MidiImageBuilder(96)
                       .track({NoteOff(0, 0, 61), NoteOn(0, 0, 60, 100), NoteOn(5, 1, 60, 100), NoteOff(10, 0, 60),
                               EndOfTrack()})
                       .build()),
              0u);
    EXPECT_EQ(types(), (std::vector<uint32_t>{QZ_NOTE_OFF, QZ_NOTE, QZ_NOTE, QZ_NOTE_OFF}));
    int32_t time, channel, key, velocity, length;
    ASSERT_EQ(QZ_ReadNote(file, 1, &time, &channel, &key, &velocity, &length), 0u);
    // Id 1 is the channel 0 note at 0, ended by the channel 0 note off at 15. The channel 1 note
    // at 5 has no note off.
    EXPECT_EQ(length, 15);
    // Still sounding at the end: no note off is made up for it.
    ASSERT_EQ(QZ_ReadNote(file, 2, &time, &channel, &key, &velocity, &length), 0u);
    EXPECT_EQ(channel, 1);
    EXPECT_EQ(length, 0);
    // A note off that ends nothing can go on its own; one that ends a note
    // only with it.
    EXPECT_EQ(QZ_DeleteEvent(file, 3), uint32_t{QZ_ERR_DELETE});
    // Id 3 ends note 1 and is refused. Id 0, the note off of key 61, ends nothing and goes. After
    // that the list holds two notes and the one note off.
    EXPECT_EQ(QZ_DeleteEvent(file, 0), 0u);
    EXPECT_EQ(types(), (std::vector<uint32_t>{QZ_NOTE, QZ_NOTE, QZ_NOTE_OFF}));
}

TEST_F(ReaderTest, NoteOffsKeepTheirBytesWhicheverFormTheyHave) {
    ASSERT_EQ(load(MidiImageBuilder(96)
                       .track({NoteOn(0, 2, 60, 100), NoteOn(0, 2, 62, 100), NoteOn(10, 2, 60, 0),
                               NoteOff(0, 2, 62, 33), EndOfTrack()})
                       .build()),
              0u);
    const auto rows = Rows(file);
    ASSERT_EQ(rows.size(), 4u);
    // A note on of velocity 0 keeps its 92 bytes but is typed as a note off. The real note off
    // keeps its velocity, 33, which is 0x21.
    EXPECT_EQ(rows[2].bytes, Hex("92 3C 00"));
    EXPECT_EQ(rows[3].bytes, Hex("82 3E 21"));
    EXPECT_EQ(rows[2].type, uint32_t{QZ_NOTE_OFF});
    EXPECT_EQ(rows[3].channel, 2);
}

TEST_F(ReaderTest, EmptyTextsAndEndOfTrackAreDroppedUnknownMetasKept) {
    ASSERT_EQ(load(MidiImageBuilder(96)
                       .track({Meta(0, 0x01, {}), MetaText(0, 0x01, "kept"), Meta(0, 0x08, {'p'}),
                               Meta(0, 0x2F, {}), Meta(0, 0x85, {1, 2}), EndOfTrack()})
                       .build()),
              0u);
    // The empty text and the end-of-track meta (0x2F) are dropped. The 0x08 and 0x85 metas are
    // both kept as QZ_OTHER_META.
    EXPECT_EQ(types(), (std::vector<uint32_t>{QZ_TEXT, QZ_OTHER_META, QZ_OTHER_META}));
}

TEST_F(ReaderTest, OnlyTheFirstSequenceNumberIsKept) {
    ASSERT_EQ(load(MidiImageBuilder(96).track({Meta(0, 0x00, {0, 7}), Meta(0, 0x00, {0, 8}), EndOfTrack()}).build()),
              0u);
    int32_t time, number;
    ASSERT_EQ(count(), 1);
    ASSERT_EQ(QZ_ReadSequenceNumber(file, 0, &time, &number), 0u);
    // The second sequence number is dropped whole. The number read is the two bytes 0 7 taken as
    // one value.
    EXPECT_EQ(number, 7);
}

TEST_F(ReaderTest, SequencerSpecificMetasAreClassifiedByMakerAndKind) {
    ASSERT_EQ(load(MidiImageBuilder(96)
                       .track({Meta(0, 0x7F, Hex("43 7B 01 31 08 7F 7F")),  // Yamaha chord
                               Meta(0, 0x7F, Hex("41 10 42")),              // another maker
                               Meta(0, 0x7F, Hex("43 7C 00")),              // a Yamaha kind of no name
                               Meta(0, 0x7F, Hex("43 73 0A 00 04")),        // score start bar
                               Meta(0, 0x7F, Hex("43 7B 0A")),              // other Yamaha
                               EndOfTrack()})
                       .build()),
              0u);
    EXPECT_EQ(types(), (std::vector<uint32_t>{QZ_CHORD_NAME, QZ_OTHER_META, QZ_OTHER_YAMAHA_META, QZ_SCORE_START_BAR,
                                              QZ_OTHER_YAMAHA_META}));
    int32_t time;
    unsigned char root, type, bassRoot, bassType;
    char* text = nullptr;
    ASSERT_EQ(QZ_ReadChord(file, 0, &time, &root, &type, &bassRoot, &bassType, &text), 0u);
    EXPECT_STREQ(text, "Cm");
    QZ_Delete(text);
    unsigned char* bytes = nullptr;
    int32_t length = 0;
    // The score start bar is refused as a keyboard voice with a type error. It is read with its
    // own call, and its bytes come back whole: FF 7F, the length 05, then the data.
    EXPECT_EQ(QZ_ReadKeyboardVoice(file, 3, &time, &bytes, &length), uint32_t{QZ_ERR_EVENTTYPE});
    ASSERT_EQ(QZ_ReadScoreStartBar(file, 3, &time, &bytes, &length), 0u);
    EXPECT_EQ(Bytes(bytes, bytes + length), Hex("FF 7F 05 43 73 0A 00 04"));
    QZ_Delete(bytes);
}

TEST_F(ReaderTest, RpnGroupsAreAssembledAndStrayPartsStayPlainControllers) {
    ASSERT_EQ(load(MidiImageBuilder(96)
                       .track({Controller(0, 0, 6, 9),  // data entry with nothing open
                               Controller(0, 0, 101, 0), Controller(0, 0, 100, 2), Controller(0, 0, 6, 3),
                               Controller(0, 0, 38, 5),  // complete absolute RPN 2 = 3*128+5
                               Controller(10, 1, 99, 1), Controller(0, 1, 98, 4), Controller(0, 1, 97, 6),
                               Controller(20, 2, 101, 0),  // alone at the end
                               EndOfTrack()})
                       .build()),
              0u);
    // Event 0 is a data entry with no group open, so it stays a plain controller. Events 1 to 4
    // make up the RPN and 5 to 7 the NRPN. The lone 101 at the end has no group to join.
    EXPECT_EQ(types(), (std::vector<uint32_t>{QZ_CONTROLLER_TYPE, QZ_RPN, QZ_RPN_LSB, QZ_DATA_ENTRY_MSB,
                                              QZ_DATA_ENTRY_LSB, QZ_NRPN, QZ_NRPN_LSB, QZ_DATA_DECREMENT,
                                              QZ_CONTROLLER_TYPE}));
    int32_t time, channel, parameter, value;
    bool absolute = false;
    ASSERT_EQ(QZ_ReadRPN(file, 1, &time, &channel, &absolute, &parameter, &value), 0u);
    EXPECT_TRUE(absolute);
    EXPECT_EQ(parameter, 2);
    // Parameter MSB 0 and LSB 2 give parameter 2. Data entry MSB 3 and LSB 5 give 3 times 128 plus
    // 5, which is 389.
    EXPECT_EQ(value, 3 * 128 + 5);
    ASSERT_EQ(QZ_ReadNRPN(file, 5, &time, &channel, &absolute, &parameter, &value), 0u);
    EXPECT_FALSE(absolute);
    EXPECT_EQ(parameter, 1 * 128 + 4);
    // The NRPN selects 1 and 4 give 1 times 128 plus 4, which is 132. Controller 97 is a data
    // decrement, so the value is relative: -6.
    EXPECT_EQ(value, -6);
    int32_t number;
    // A part of a complete group still reads by id as its own controller, here number 6.
    EXPECT_EQ(QZ_ReadController(file, 3, &time, &channel, &number, &value), 0u);  // a part reads as a controller
    EXPECT_EQ(number, 6);
    // The lone 101 is not a group, so reading it as an RPN is refused, while reading it as a
    // controller works.
    EXPECT_EQ(QZ_ReadRPN(file, 8, &time, &channel, &absolute, &parameter, &value), uint32_t{QZ_ERR_BAD_ID});
    ASSERT_EQ(QZ_ReadController(file, 8, &time, &channel, &number, &value), 0u);
    EXPECT_EQ(number, 101);
}

// The selects of a group written parameter LSB first, a null RPN with no
// data entry, and NRPN data entries that the Part's rule hands to an RPN
// still open: every controller stays, in its place, and only complete
// groups read as groups.
TEST_F(ReaderTest, GroupsThatNeverCompleteLeavePlainControllersInTheirOrder) {
    ASSERT_EQ(load(MidiImageBuilder(96)
                       .track({Controller(0, 0, 100, 0), Controller(0, 0, 101, 0), Controller(0, 0, 7, 100),
                               Controller(0, 0, 10, 64), Controller(0, 0, 6, 8),  // bend range, LSB first
                               Controller(0, 1, 101, 127), Controller(0, 1, 100, 127),  // null RPN
                               Controller(0, 9, 99, 0x18), Controller(0, 9, 98, 36), Controller(0, 9, 6, 70),
                               EndOfTrack()})
                       .build()),
              0u);
    const auto rows = Rows(file);
    ASSERT_EQ(rows.size(), 10u);
    const char* bytes[] = {"B0 64 00", "B0 65 00", "B0 07 64", "B0 0A 40", "B0 06 08",
                           "B1 65 7F", "B1 64 7F", "B9 63 18", "B9 62 24", "B9 06 46"};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].bytes, Hex(bytes[i])) << i;
    // The RPN 101 of channel 0 got a data entry but never its parameter
    // LSB; the null RPN of channel 1 took the NRPN's data entry and is
    // complete, as the assembly rule has it; the NRPN is not.
    EXPECT_EQ(rows[1].type, uint32_t{QZ_CONTROLLER_TYPE});
    EXPECT_EQ(rows[4].type, uint32_t{QZ_CONTROLLER_TYPE});
    EXPECT_EQ(rows[5].type, uint32_t{QZ_RPN});
    EXPECT_EQ(rows[7].type, uint32_t{QZ_CONTROLLER_TYPE});
    EXPECT_EQ(rows[8].type, uint32_t{QZ_CONTROLLER_TYPE});
}

TEST_F(ReaderTest, TracksMergeInTimeKeepingTrackOrderAtEqualTimes) {
    ASSERT_EQ(load(MidiImageBuilder(96)
                       .format(1)
                       .track({Tempo(0, 500000), MetaText(96, 0x06, "A"), EndOfTrack()})
                       .track({ProgramChange(0, 0, 1), MetaText(96, 0x06, "B"), EndOfTrack()})
                       .track({ProgramChange(0, 1, 2), Tempo(48, 400000), EndOfTrack()})
                       .build()),
              0u);
    const auto rows = Rows(file);
    ASSERT_EQ(rows.size(), 6u);
    // Events merge by time across tracks. At equal times they keep track order, so the tempo of
    // track 0 comes before the program changes of tracks 1 and 2 at tick 0, and "A" of track 0
    // comes before "B" of track 1 at 96.
    EXPECT_EQ((std::vector<int32_t>{rows[0].time, rows[1].time, rows[2].time, rows[3].time, rows[4].time,
                                    rows[5].time}),
              (std::vector<int32_t>{0, 0, 0, 48, 96, 96}));
    EXPECT_EQ(rows[1].bytes, Hex("C0 01"));
    EXPECT_EQ(rows[4].bytes, Hex("FF 06 01 41"));
    EXPECT_EQ(rows[5].bytes, Hex("FF 06 01 42"));
}

TEST_F(ReaderTest, RunningStatusCarriesOverIntoTheNextTrack) {
    ASSERT_EQ(load(MidiImageBuilder(96)
                       .format(1)
                       .track({Controller(0, 3, 7, 100), MetaText(0, 0x03, "one"), EndOfTrack()})
                       .track({Running(0, {10, 64}), EndOfTrack()})
                       .build()),
              0u);
    const auto rows = Rows(file);
    ASSERT_EQ(rows.size(), 3u);
    // The B3 status from the first track carries into the second track's bare data 10 64, giving
    // B3 0A 40. Controller 10 is typed as QZ_PANPOT.
    EXPECT_EQ(rows.back().bytes, Hex("B3 0A 40"));
    EXPECT_EQ(rows.back().type, uint32_t{QZ_PANPOT});
}

TEST_F(ReaderTest, EscapedBytesStayOneEvent) {
    ASSERT_EQ(load(MidiImageBuilder(96).track({Raw(0, Hex("F7 03 43 12 00")), NoteOn(0, 0, 60, 1), NoteOff(5, 0, 60),
                                               EndOfTrack()})
                       .build()),
              0u);
    const auto rows = Rows(file);
    ASSERT_EQ(rows.size(), 3u);
    // F7 with length 3 and its three bytes is kept as one event with no type, not split into
    // separate messages.
    EXPECT_EQ(rows[0].bytes, Hex("F7 03 43 12 00"));
    EXPECT_EQ(rows[0].type, uint32_t{QZ_NO_TYPE});
}

TEST_F(ReaderTest, SystemMessagesWithoutAClassTakeTheirDataBytes) {
    ASSERT_EQ(load(MidiImageBuilder(96).track({Raw(0, Hex("F2 01 02")), Raw(0, Hex("F8")), EndOfTrack()}).build()), 0u);
    const auto rows = Rows(file);
    ASSERT_EQ(rows.size(), 2u);
    // F2 takes its two data bytes and F8 takes none, so the next event starts right after each.
    EXPECT_EQ(rows[0].bytes, Hex("F2 01 02"));
    EXPECT_EQ(rows[1].bytes, Hex("F8"));
}

TEST_F(ReaderTest, ALoadedObjectRefusesAnotherLoadWithoutOpeningThePath) {
    ASSERT_EQ(load(MidiImageBuilder(96).track({MetaText(0, 1, "x"), EndOfTrack()}).build()), 0u);
    // The object already holds a song, so the load is refused with QZ_ERR_LOAD before the path is
    // looked at. A missing file would otherwise give QZ_ERR_FILE_NOTFOUND.
    EXPECT_EQ(QZ_Load(file, "/no/such/file.mid"), uint32_t{QZ_ERR_LOAD});
}

TEST_F(ReaderTest, SmpteDivisionLeavesNoResolution) {
    Bytes bytes = MidiImageBuilder(96).track({MetaText(0, 1, "x"), EndOfTrack()}).build();
    // Header bytes 12 and 13 are the division. A first byte with its top bit set, 0xE7, marks
    // frame-based timing with 40 ticks a frame, so there are no ticks per quarter.
    bytes[12] = 0xE7;  // -25 frames
    bytes[13] = 40;
    ASSERT_EQ(load(bytes), 0u);
    int32_t resolution;
    EXPECT_EQ(QZ_ReadPPQN(file, &resolution), uint32_t{QZ_ERR_NO_PPQN});
    uint32_t result = 0;
    SaveToBytes(file, folder, 0, &result);
    // A file with no ticks per quarter can still load, but it cannot be saved, and the save fails
    // with the same code.
    EXPECT_EQ(result, uint32_t{QZ_ERR_NO_PPQN});
}

// One damaged image and the load result it must give. The name becomes the test's name.
struct DamageCase {
    const char* name;
    Bytes bytes;
    uint32_t result;
};

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

// Bytes 10 and 11 of the header hold the track count. Setting the low byte declares more tracks
// than the image holds.
Bytes WithHeaderTracks(Bytes bytes, uint8_t tracks) {
    bytes[11] = tracks;
    return bytes;
}

// A format-0 file of one track whose body is given as hex.
Bytes OneTrack(const std::string& body) {
    // The header declares format 0, one track and a division of 0x60, 96 ticks a quarter.
    return Concat({Hex("4D546864 00000006 0000 0001 0060"), Chunk("MTrk", Hex(body))});
}

// A complete single-track image. Its header is altered for the cases that need a sound track ahead
// of the damage.
const Bytes kGoodTrack = MidiImageBuilder(96).track({NoteOn(0, 0, 60, 100), NoteOff(96, 0, 60), EndOfTrack()}).build();

// Every one is refused with a code and no crash; what was read before the
// damage stays a consistent event list.
TEST_P(DamagedFileTest, IsRefusedWithItsCode) {
    TempFolder folder;
    QzFile file;
    EXPECT_EQ(LoadBytes(file, folder, GetParam().bytes), GetParam().result);
    const auto rows = Rows(file);
    // Whatever was read before the damage must still be sorted by time and hold as many note ons
    // as note offs.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].time, rows[i].time);
    int notes = 0;
    for (const Row& row : rows) notes += row.type == QZ_NOTE ? 1 : row.type == QZ_NOTE_OFF ? -1 : 0;
    EXPECT_EQ(notes, 0);
    // A second load tells whether the failed one kept events. An object with rows refuses with
    // QZ_ERR_LOAD, while an empty one still opens the path and reports the missing file.
    EXPECT_EQ(QZ_Load(file, "/no/such/file.mid"), rows.empty() ? uint32_t{QZ_ERR_FILE_NOTFOUND} : uint32_t{QZ_ERR_LOAD});
}

// Worked sizes behind some cases: a track length of 0x7FFFFFF0 and a SysEx length of 8F FF FF 7F
// both run past the bytes present, a variable-length number of five bytes is refused, and nine
// deltas of 0x0FFFFFFF add up to 2415919095 ticks, above the largest int32, 2147483647. The meta
// and channel-message cases place a complete note pair first, so the note balance is checked on
// events that were actually read.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamageCase{"NotMidi", Hex("52 49 46 46 00 00 00 06 00 00 00 01 00 60"), QZ_ERR_FILE_FORMAT},
        DamageCase{"ShortHeader", Hex("4D 54 68 64 00 00 00 06 00 00 00 01 00"), QZ_ERR_FILE_BAD},
        DamageCase{"SecondChunkNotATrack",
                   Concat({WithHeaderTracks(kGoodTrack, 2), Chunk("XXXX", {0, 0xFF, 0x2F, 0})}), QZ_ERR_FILE_FORMAT},
        DamageCase{"FewerTracksThanDeclared", WithHeaderTracks(kGoodTrack, 3), QZ_ERR_FILE_BAD},
        DamageCase{"DivisionZero", Hex("4D546864 00000006 0000 0001 0000 4D54726B 00000004 00FF2F00"),
                   QZ_ERR_FILE_FORMAT},
        DamageCase{"TrackLengthBeyondFile", Hex("4D546864 00000006 0000 0001 0060 4D54726B 7FFFFFF0 00FF2F00"),
                   QZ_ERR_FILE_BAD},
        DamageCase{"MetaLengthBeyondTrack",
                   OneTrack("00 90 3C 09 01 80 3C 00 00 FF 01 7F 41"),
                   QZ_ERR_FILE_BAD},
        DamageCase{"SysexLengthBeyondTrack", OneTrack("00 F0 8F FF FF 7F 43"),
                   QZ_ERR_FILE_BAD},
        DamageCase{"DeltaOfFiveBytes", OneTrack("80 80 80 80 00 C0 01"),
                   QZ_ERR_FILE_FORMAT},
        DamageCase{"LengthOfFiveBytes", OneTrack("00 FF 01 80 80 80 80 01 41"),
                   QZ_ERR_FILE_FORMAT},
        DamageCase{"DeltaCutByTheTrackEnd", OneTrack("00 C0 01 81"),
                   QZ_ERR_FILE_BAD},
        DamageCase{"DataByteBeforeAnyStatus", OneTrack("00 3C 40 00 FF 2F 00"),
                   QZ_ERR_FILE_FORMAT},
        DamageCase{"ChannelMessageCutShort",
                   OneTrack("00 90 3C 09 01 80 3C 00 00 B0 07"),
                   QZ_ERR_FILE_BAD},
        DamageCase{"TempoOfZero", MidiImageBuilder(96).track({Tempo(0, 0), EndOfTrack()}).build(), QZ_ERR_FILE_FORMAT},
        DamageCase{"TempoWithoutItsBytes", MidiImageBuilder(96).track({Meta(0, 0x51, {7}), EndOfTrack()}).build(),
                   QZ_ERR_FILE_FORMAT},
        DamageCase{"NumeratorZero",
                   MidiImageBuilder(96).track({NoteOn(0, 0, 60, 9), NoteOff(1, 0, 60), TimeSignature(0, 0, 2),
                                               EndOfTrack()})
                       .build(),
                   QZ_ERR_FILE_FORMAT},
        DamageCase{"DenominatorBeyondIntegers", MidiImageBuilder(96).track({TimeSignature(0, 4, 40), EndOfTrack()}).build(),
                   QZ_ERR_FILE_FORMAT},
        DamageCase{"TicksBeyond32Bits",
                   MidiImageBuilder(96)
                       .track({Raw(0x0FFFFFFF, Hex("C0 01")), Raw(0x0FFFFFFF, Hex("C0 01")), Raw(0x0FFFFFFF, Hex("C0 01")),
                               Raw(0x0FFFFFFF, Hex("C0 01")), Raw(0x0FFFFFFF, Hex("C0 01")),
                               Raw(0x0FFFFFFF, Hex("C0 01")), Raw(0x0FFFFFFF, Hex("C0 01")),
                               Raw(0x0FFFFFFF, Hex("C0 01")), Raw(0x0FFFFFFF, Hex("C0 01"))})
                       .build(),
                   QZ_ERR_FILE_FORMAT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReaderFiles, MissingFileOrFolderIsNotFound) {
    TempFolder folder;
    QzFile file;
    // A missing file, a folder, /dev/zero and a null path all give the same not-found code.
    EXPECT_EQ(QZ_Load(file, folder.file("missing.mid").c_str()), uint32_t{QZ_ERR_FILE_NOTFOUND});
    EXPECT_EQ(QZ_Load(file, folder.path().c_str()), uint32_t{QZ_ERR_FILE_NOTFOUND});
    EXPECT_EQ(QZ_Load(file, "/dev/zero"), uint32_t{QZ_ERR_FILE_NOTFOUND});
    EXPECT_EQ(QZ_Load(file, nullptr), uint32_t{QZ_ERR_FILE_NOTFOUND});
}

TEST(ReaderFiles, AFailedLoadKeepsWhatTheCompleteTracksHeld) {
    TempFolder folder;
    QzFile file;
    Bytes bytes = MidiImageBuilder(96)
                      .format(1)
                      .track({MetaText(0, 3, "song"), EndOfTrack()})
                      .track({NoteOn(0, 0, 60, 100), NoteOff(96, 0, 60), NoteOn(0, 0, 62, 100), EndOfTrack()})
                      .build();
    // The header now declares three tracks where two exist, so the load fails after both complete
    // tracks were read.
    bytes[11] = 3;
    EXPECT_EQ(LoadBytes(file, folder, bytes), uint32_t{QZ_ERR_FILE_BAD});
    // The pair and the note without its note off.
    EXPECT_EQ(Rows(file).size(), 4u);
}

// A channel event's length is fixed by its status: a byte above 127 where
// data belongs is read as 127, as the program's own parser reads it, and
// the events after it are read as before.
TEST_F(ReaderTest, DataBytesAbove127AreReadAs127) {
    ASSERT_EQ(load(MidiImageBuilder(96)
                       .track({Raw(0, {0xE0, 0x00, 0xC0}), NoteOn(0, 0, 60, 100), Raw(96, {0x80, 0x3C, 0xFF}),
                               Raw(0, {0xC1, 0x85}), EndOfTrack()})
                       .build()),
              0u);
    // The result is checked through a save. The E0 with C0 as its data and the C1 with 85 must
    // come out with 7F in place of each byte above 127.
    const Bytes saved = SaveToBytes(file, folder, 0);
    for (const Bytes& event : {Bytes{0xE0, 0x00, 0x7F}, Bytes{0xC1, 0x7F}}) {
        EXPECT_NE(std::search(saved.begin(), saved.end(), event.begin(), event.end()), saved.end()) << ToHex(event);
    }
}

// A part of an RPN group that comes again before the group closes leaves the
// one before as a plain controller: the event list reads back the same once
// saved.
TEST_F(ReaderTest, ARepeatedGroupPartLeavesTheOneBeforePlain) {
    // Channel 0's 100 at tick 10 repeats the parameter LSB before the group closes, so the 100
    // before it stays plain. The rows after a save and a reload must match the first load's rows
    // exactly.
    ASSERT_EQ(load(MidiImageBuilder(96)
                       .track({Controller(0, 0, 101, 0), Controller(0, 0, 100, 0), Controller(10, 0, 100, 1),
                               Controller(0, 0, 6, 2), Controller(0, 0, 6, 3), Controller(0, 0, 1, 9), EndOfTrack()})
                       .build()),
              0u);
    const std::vector<Row> rows = Rows(file);
    QzFile again;
    ASSERT_EQ(LoadBytes(again, folder, SaveToBytes(file, folder, 0), "again.mid"), 0u);
    EXPECT_EQ(Rows(again), rows);
}

}  // namespace
}  // namespace qz::test
