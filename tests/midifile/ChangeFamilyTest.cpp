// The change family: values changed in place, events rebuilt, shifted and
// deleted with what belongs to them, and changes refused with nothing
// changed.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "QzTestSupport.h"
#include "src/MIDIFile.h"

namespace qz::test {
namespace {

using namespace kantibo::test;

// Every test starts from a fresh file set to 480 ticks per quarter, because inserting notes needs
// a resolution, as the ChangePpqn tests show with QZ_ERR_NO_PPQN.
class ChangeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(QZ_ChangePPQN(file, 480), 0u); }

    // Each call reads the whole event list again, so the count reflects the latest change. An id
    // is a position in that list.
    int32_t count() { return static_cast<int32_t>(Rows(file).size()); }
    // at() throws for an id past the end rather than reading beyond the list.
    Row row(int32_t id) { return Rows(file).at(static_cast<size_t>(id)); }
    // The id of the first event of the type, -1 if none.
    int32_t idOf(uint32_t type) {
        const auto rows = Rows(file);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].type == type) return static_cast<int32_t>(i);
        return -1;
    }
    // Collects byte 1, the key, of each note and note off in list order. Notes that do not overlap
    // therefore show up as adjacent pairs of equal keys.
    std::vector<int32_t> keysOfNotes() {
        std::vector<int32_t> keys;
        for (const Row& r : Rows(file))
            if (r.type == QZ_NOTE || r.type == QZ_NOTE_OFF) keys.push_back(r.bytes.at(1));
        return keys;
    }

    // This handle is passed to every QZ_ call. Some tests also reach the object behind it through
    // get().
    QzFile file;
};

// The three notes do not overlap, so the keys come in pairs: 60 at ticks 0/10, 120 at 20/30, and
// 50 on channel 1 at 40/50.
TEST_F(ChangeTest, NoteKeysChangeWithTheirNoteOffs) {
    ASSERT_EQ(QZ_InsertNote(file, 0, 10, 60, 0, 100), 0u);
    ASSERT_EQ(QZ_InsertNote(file, 20, 10, 120, 0, 100), 0u);
    ASSERT_EQ(QZ_InsertNote(file, 40, 10, 50, 1, 100), 0u);

    EXPECT_EQ(QZ_ChangeNote(file, 0, 1, 5, false), 0u) << "another channel: nothing changes";
    EXPECT_EQ(keysOfNotes(), (std::vector<int32_t>{60, 60, 120, 120, 50, 50}));
    // With false the value is added to the key, so 60 + 2 gives 62 on the note and on its note
    // off.
    EXPECT_EQ(QZ_ChangeNote(file, 0, 0, 2, false), 0u);
    // Id 2 is the key-120 note, and 120 + 12 = 132 is beyond 127, so the call is refused.
    EXPECT_EQ(QZ_ChangeNote(file, 2, 0, 12, false), uint32_t{QZ_ERR_BAD_NEW_NOTE});
    EXPECT_EQ(QZ_ChangeNote(file, 1, 0, 12, false), uint32_t{QZ_ERR_BAD_ID}) << "a note off";
    // The refused calls left the key-120 pair untouched.
    EXPECT_EQ(keysOfNotes(), (std::vector<int32_t>{62, 62, 120, 120, 50, 50}));

    // Every note of a channel: all or none.
    EXPECT_EQ(QZ_ChangeNote(file, -2, 0, 10, false), uint32_t{QZ_ERR_BAD_NEW_NOTE});
    // Adding 10 would raise the key-120 notes to 130. The whole call is refused, and the key-62
    // notes it could have raised keep their key too.
    EXPECT_EQ(keysOfNotes(), (std::vector<int32_t>{62, 62, 120, 120, 50, 50}));
    // With true the key is set outright. Only channel 0 notes become 60; the channel 1 note keeps
    // 50.
    EXPECT_EQ(QZ_ChangeNote(file, -2, 0, 60, true), 0u);
    EXPECT_EQ(keysOfNotes(), (std::vector<int32_t>{60, 60, 60, 60, 50, 50}));
}

TEST_F(ChangeTest, VelocitiesAreLimitedOrTheNoteGoes) {
    ASSERT_EQ(QZ_InsertNote(file, 0, 10, 60, 0, 101), 0u);
    EXPECT_EQ(QZ_ChangeVelocity(file, 0, -1, -2, 50, true), 0u);
    EXPECT_EQ(row(0).bytes, Hex("90 3C 32"));
    // With false the value is set and limited: 300 becomes 127 (0x7F).
    EXPECT_EQ(QZ_ChangeVelocity(file, 0, 0, 60, 300, false), 0u);
    EXPECT_EQ(row(0).bytes, Hex("90 3C 7F"));
    EXPECT_EQ(QZ_ChangeVelocity(file, 0, 1, -2, 30, false), uint32_t{QZ_ERR_BAD_ID}) << "channel";
    EXPECT_EQ(QZ_ChangeVelocity(file, 0, -1, 61, 30, false), uint32_t{QZ_ERR_BAD_ID}) << "key";
    // A velocity of 0 removes the note together with its note off, leaving an empty list.
    EXPECT_EQ(QZ_ChangeVelocity(file, 0, -1, -2, 0, false), 0u);
    EXPECT_EQ(count(), 0);
}

TEST_F(ChangeTest, EveryMatchingNoteChangesItsVelocityAndLowOnesGo) {
    // Notes alternate between keys 60 and 61 on channel 0, with velocities 40 to 45. A seventh
    // note, key 60 on channel 1, is outside the filter.
    for (int i = 0; i < 6; ++i) ASSERT_EQ(QZ_InsertNote(file, i * 10, 5, 60 + i % 2, 0, 40 + i), 0u);
    ASSERT_EQ(QZ_InsertNote(file, 100, 5, 60, 1, 40), 0u);
    // -50 % leaves nothing of the key-60 notes of channel 0.
    EXPECT_EQ(QZ_ChangeVelocity(file, -2, 0, 60, -50, true), 0u);
    const auto rows = Rows(file);
    ASSERT_EQ(rows.size(), 8u);
    // Only the three key-61 notes and the channel 1 note remain, each with its note off, which
    // makes 8 rows.
    for (const Row& r : rows) EXPECT_TRUE(r.bytes[1] == 61 || r.channel == 1) << r;
}

TEST_F(ChangeTest, NoteLengthsMoveTheNoteOffAndKeepTheListInOrder) {
    ASSERT_EQ(QZ_InsertNote(file, 0, 100, 60, 0, 100), 0u);
    ASSERT_EQ(QZ_InsertText(file, 150, "t"), 0u);
    // The note off moves from tick 100 to 200, past the text at 150, and the list is re-sorted so
    // the text becomes row 1.
    EXPECT_EQ(QZ_ChangeNoteLength(file, 0, -1, -2, 200, true), 0u);
    auto rows = Rows(file);
    EXPECT_EQ(rows[1].type, QZ_TEXT);
    EXPECT_EQ(rows[2], (Row{200, QZ_NOTE_OFF, 0, Hex("80 3C 64")}));
    // Id -2 with channel 0 and key 60 selects every such note. False with 50 sets the length, so
    // the note off goes to tick 50.
    EXPECT_EQ(QZ_ChangeNoteLength(file, -2, 0, 60, 50, false), 0u);
    EXPECT_EQ(Rows(file)[1].time, 50);
}

// The value stays at 100 for both events; the changes then push it past each end of 0..127.
TEST_F(ChangeTest, PressuresAndControllerValuesAreLimitedNotMasked) {
    ASSERT_EQ(QZ_InsertAftertouch(file, 0, 0, 60, 100), 0u);
    ASSERT_EQ(QZ_InsertController(file, 1, 0, QZ_MAIN_VOLUME, 100, -1), 0u);
    // Key 61 replaces 60 (0x3D), and 150 is limited to 127.
    EXPECT_EQ(QZ_ChangeAftertouch(file, 0, 61, 150, true), 0u);
    EXPECT_EQ(row(0).bytes, Hex("A0 3D 7F"));
    // Key -1 leaves the key as it is. The value -4 is limited to 0.
    EXPECT_EQ(QZ_ChangeAftertouch(file, -2, -1, -4, false), 0u);
    EXPECT_EQ(row(0).bytes, Hex("A0 3D 00"));
    EXPECT_EQ(QZ_ChangeController(file, 1, QZ_PANPOT, 200, true), 0u);
    EXPECT_EQ(row(1).bytes, Hex("B0 07 7F"));
    EXPECT_EQ(QZ_ChangeController(file, 1, 0, -5, false), 0u);
    EXPECT_EQ(row(1).bytes, Hex("B0 07 00"));
    // Id 0 is the aftertouch event, not a controller, so the call is refused.
    EXPECT_EQ(QZ_ChangeController(file, 0, 0, 5, false), uint32_t{QZ_ERR_BAD_ID});
}

TEST_F(ChangeTest, AnRpnChangeKeepsItsFormParameterAndPlace) {
    // One RPN insert yields four rows; with the text that makes five.
    ASSERT_EQ(QZ_InsertRPNAbsolute(file, 10, 3, 2, 1000), 0u);
    ASSERT_EQ(QZ_InsertText(file, 10, "after"), 0u);
    ASSERT_EQ(QZ_ChangeRPNRelative(file, 0, 300), 0u);
    auto rows = Rows(file);
    ASSERT_EQ(rows.size(), 5u);
    // The group is rebuilt after the text inserted at the same tick, so its head moves from id 0
    // to id 1.
    EXPECT_EQ(rows[0].type, QZ_TEXT) << "rebuilt after the events of its time";
    bool absolute = false;
    int32_t channel = -1, parameter = -1, value = -1;
    ASSERT_EQ(QZ_ReadRPN(file, 1, nullptr, &channel, &absolute, &parameter, &value), 0u);
    EXPECT_TRUE(absolute);
    EXPECT_EQ(channel, 3);
    EXPECT_EQ(parameter, 2);
    EXPECT_EQ(value, 300);
    // With true the value is scaled: 300 at 50 gives 150.
    ASSERT_EQ(QZ_ChangeRPNAbsolute(file, 1, 50, true), 0u);
    ASSERT_EQ(QZ_ReadRPN(file, 1, nullptr, nullptr, nullptr, nullptr, &value), 0u);
    EXPECT_EQ(value, 150);
    // The value is limited to the 14-bit maximum, 16383.
    ASSERT_EQ(QZ_ChangeRPNAbsolute(file, 1, 20000, false), 0u);
    ASSERT_EQ(QZ_ReadRPN(file, 1, nullptr, nullptr, nullptr, nullptr, &value), 0u);
    EXPECT_EQ(value, 16383);
    // An NRPN change is refused on an RPN group, and nothing is added or lost.
    EXPECT_EQ(QZ_ChangeNRPNAbsolute(file, 1, 5, false), uint32_t{QZ_ERR_BAD_ID});
    EXPECT_EQ(QZ_ChangeRPNAbsolute(file, 2, 5, false), uint32_t{QZ_ERR_BAD_ID}) << "a part";
    EXPECT_EQ(count(), 5);
}

TEST_F(ChangeTest, SmallInPlaceChanges) {
    const unsigned char sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    ASSERT_EQ(QZ_InsertSysEx(file, 0, sysex), 0u);
    ASSERT_EQ(QZ_InsertProgramChange(file, 1, 0, 0), 0u);
    ASSERT_EQ(QZ_InsertChannelPressure(file, 2, 0, 0), 0u);
    ASSERT_EQ(QZ_InsertPitchWheel(file, 3, 0, 0), 0u);
    ASSERT_EQ(QZ_InsertMIDIPort(file, 4, 5, 0), 0u);
    ASSERT_EQ(QZ_InsertTimeSignature(file, 5, 4, 4, 24, 8), 0u);
    ASSERT_EQ(QZ_InsertKeySignature(file, 6, "C"), 0u);
    ASSERT_EQ(QZ_InsertChord(file, 7, 0x31, 0, 0x7F, 0x7F), 0u);
    // Because it goes to the front, every later id shifts by one: the sysex is id 1, the program
    // change id 2, and so on.
    ASSERT_EQ(QZ_InsertSequenceNumber(file, 1), 0u);  // goes to the front

    const unsigned char other[] = {0xF0, 0x43, 0x10, 0xF7};
    // 300 is stored as two big-endian bytes, 01 2C.
    EXPECT_EQ(QZ_ChangeSequenceNumber(file, 0, 300), 0u);
    // The stored length 03 counts the bytes after F0, including F7.
    EXPECT_EQ(QZ_ChangeSysex(file, 1, other), 0u);
    // The program is masked, not limited: 0x85 becomes 05.
    EXPECT_EQ(QZ_ChangeProgram(file, 2, 0x85), 0u);
    EXPECT_EQ(QZ_ChangeChannelPressure(file, 3, 7), 0u);
    // 8192 splits into 7-bit halves, LSB first: 00 then 40.
    EXPECT_EQ(QZ_ChangePitchWheel(file, 4, 8192), 0u);
    // Track -1 leaves the track member as it is (5, checked below), and only the port becomes 3.
    EXPECT_EQ(QZ_ChangeMidiPort(file, 5, -1, 3), 0u);
    // The denominator 8 is stored as its power of two, 03. 12 clocks is stored as 0C.
    EXPECT_EQ(QZ_ChangeTimeSignature(file, 6, 3, 8, 12, 8), 0u);
    // B-flat minor is stored as FB (five flats as a signed byte) and 01 for minor.
    EXPECT_EQ(QZ_ChangeKeySignature(file, 7, "Bbm"), 0u);
    // The second argument, 0x88, is stored as 08.
    EXPECT_EQ(QZ_ChangeChord(file, 8, 0x33, 0x88, 0x31, 0), 0u);

    const auto rows = Rows(file);
    EXPECT_EQ(rows[0].bytes, Hex("FF 00 02 01 2C"));
    EXPECT_EQ(rows[1].bytes, Hex("F0 03 43 10 F7"));
    EXPECT_EQ(rows[2].bytes, Hex("C0 05"));
    EXPECT_EQ(rows[3].bytes, Hex("D0 07"));
    EXPECT_EQ(rows[4].bytes, Hex("E0 00 40"));
    EXPECT_EQ(rows[5].bytes, Hex("FF 21 01 03"));
    EXPECT_EQ(rows[6].bytes, Hex("FF 58 04 03 03 0C 08"));
    EXPECT_EQ(rows[7].bytes, Hex("FF 59 02 FB 01"));
    EXPECT_EQ(rows[8].bytes, Hex("FF 7F 07 43 7B 01 33 08 31 00"));
    int32_t track = -1;
    ASSERT_EQ(QZ_ReadMidiPort(file, 5, nullptr, &track, nullptr), 0u);
    EXPECT_EQ(track, 5);
    char* key = nullptr;
    // The key string is allocated by the library and handed back with QZ_Delete.
    ASSERT_EQ(QZ_ReadKeySignature(file, 7, nullptr, &key), 0u);
    EXPECT_STREQ(key, "Bbm");
    QZ_Delete(key);
}

// All six events sit at tick 0, so their ids follow insertion order: time signature 0 through text
// 5.
TEST_F(ChangeTest, RefusedChangesLeaveTheEvent) {
    ASSERT_EQ(QZ_InsertTimeSignature(file, 0, 4, 4, 24, 8), 0u);
    ASSERT_EQ(QZ_InsertKeySignature(file, 0, "C"), 0u);
    const unsigned char sysex[] = {0xF0, 0x01, 0xF7};
    ASSERT_EQ(QZ_InsertSysEx(file, 0, sysex), 0u);
    ASSERT_EQ(QZ_InsertTempo(file, 0, 120), 0u);
    ASSERT_EQ(QZ_InsertSmpteOffset(file, 0, 0, 0, 0, 0), 0u);
    ASSERT_EQ(QZ_InsertText(file, 0, "t"), 0u);
    const auto before = Rows(file);
    const unsigned char broken[] = {0xF0, 0x43, 0x90, 0xF7};

    // A denominator of 3 is not a power of two.
    EXPECT_EQ(QZ_ChangeTimeSignature(file, 0, 5, 3, 24, 8), uint32_t{QZ_ERR_INVALID_DENUM});
    EXPECT_EQ(QZ_ChangeTimeSignature(file, 0, 0, 4, 24, 8), uint32_t{QZ_ERR_INVALID_PARAM});
    EXPECT_EQ(QZ_ChangeKeySignature(file, 1, "H"), uint32_t{QZ_ERR_KEY});
    // Byte 0x90 inside the data has its high bit set, which sysex data may not have.
    EXPECT_EQ(QZ_ChangeSysex(file, 2, broken), uint32_t{QZ_ERR_INVALID_SYSEX});
    EXPECT_EQ(QZ_ChangeTempo(file, 3, 2, false), uint32_t{QZ_ERR_INVALID_PARAM});
    // Id -2 means every tempo, and a value of 0 is refused for them all.
    EXPECT_EQ(QZ_ChangeTempo(file, -2, 0, true), uint32_t{QZ_ERR_INVALID_PARAM});
    EXPECT_EQ(QZ_ChangeSmpteOffset(file, 4, 0, 60, 0, 0, 0), uint32_t{QZ_ERR_BAD_SMPTE_OFFSET});
    EXPECT_EQ(QZ_ChangeText(file, 5, nullptr), uint32_t{QZ_ERR_INVALID_PARAM});
    // Id 5 is a text event, and a lyric change needs a lyric.
    EXPECT_EQ(QZ_ChangeLyric(file, 5, "x"), uint32_t{QZ_ERR_BAD_ID});
    EXPECT_EQ(QZ_ChangeText(file, 6, "x"), uint32_t{QZ_ERR_RANGE_EVENTLIST});
    // Ids -1 and -2 do not select every event for a text change; both count as out of range.
    EXPECT_EQ(QZ_ChangeText(file, -1, "x"), uint32_t{QZ_ERR_RANGE_EVENTLIST});
    EXPECT_EQ(QZ_ChangeText(file, -2, "x"), uint32_t{QZ_ERR_RANGE_EVENTLIST});
    EXPECT_EQ(QZ_ChangeProgram(file, 0, 1), uint32_t{QZ_ERR_BAD_ID});
    EXPECT_EQ(QZ_ChangeSmpteOffset(nullptr, 0, 0, 0, 0, 0, 0), uint32_t{QZ_ERR_UNINITIALIZED});
    // None of the refused calls changed any row.
    EXPECT_EQ(Rows(file), before);
}

TEST_F(ChangeTest, TextAndSmpteChangesRebuildTheEvent) {
    ASSERT_EQ(QZ_InsertSongTrackName(file, "old", 4), 0u);
    ASSERT_EQ(QZ_InsertSmpteOffset(file, 1, 2, 3, 4, 5), 0u);
    ASSERT_EQ(QZ_ChangeSongTrackName(file, 0, "a new name"), 0u);
    ASSERT_EQ(QZ_ChangeSmpteOffset(file, 0, 0, 0, 0, 0, 0), 0u);
    const auto rows = Rows(file);
    ASSERT_EQ(rows.size(), 2u);
    // The length byte 0A counts the ten characters. A meta event has channel -1.
    EXPECT_EQ(rows[0], (Row{0, QZ_SONG_TRACK_NAME, -1, Hex("FF 03 0A") + Bytes{'a', ' ', 'n', 'e', 'w', ' ', 'n', 'a', 'm', 'e'}}));
    EXPECT_EQ(rows[1].bytes, Hex("FF 54 05 00 00 00 00 00"));
    // Rebuilding the event keeps the track of 4 given at insertion.
    EXPECT_EQ(file.get()->events.get(0)->track, 4) << "the track member stays";
}

TEST(ChangeWithoutResolution, TextAndSmpteEventsAreNotLost) {
    // A file with a time-code division loads without a resolution.
    TempFolder folder;
    QzFile file;
    // The division 0xE728 has its top bit set, so it is a time-code division and no
    // ticks-per-quarter resolution exists.
    ASSERT_EQ(LoadBytes(file, folder,
                        MidiImageBuilder(0xE728)
                            .track({Meta(0, 0x54, Hex("01 02 03 04 05")), MetaText(0, 0x01, "keep me"), EndOfTrack()})
                            .build()),
              0u);
    const auto before = Rows(file);
    ASSERT_EQ(before.size(), 2u);
    // Rebuilding a text or SMPTE event needs a resolution, so both calls are refused before
    // anything is removed.
    EXPECT_EQ(QZ_ChangeText(file, 1, "lost?"), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_EQ(QZ_ChangeSmpteOffset(file, 0, 0, 0, 0, 0, 0), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_EQ(Rows(file), before);
}

TEST_F(ChangeTest, TempoChangesCarryTheTempoMap) {
    ASSERT_EQ(QZ_InsertTempo(file, 0, 100), 0u);
    ASSERT_EQ(QZ_InsertTempo(file, 960, 60), 0u);
    // With true every tempo is scaled by 200%: 100 bpm becomes 200 (300000 µs) and 60 bpm becomes
    // 120 (500000 µs).
    ASSERT_EQ(QZ_ChangeTempo(file, -2, 200, true), 0u);
    const MIDIFile& object = *file.get();
    ASSERT_EQ(object.tempo.count(), 2);
    EXPECT_EQ(object.tempo.entry(0).microsecondsPerQuarter, 300000);
    EXPECT_EQ(object.tempo.entry(1).microsecondsPerQuarter, 500000);
    // With false the tempo is set: 150 bpm is 60000000 / 150 = 400000 µs. The entry keeps its tick
    // of 960.
    ASSERT_EQ(QZ_ChangeTempo(file, 1, 150, false), 0u);
    EXPECT_EQ(object.tempo.entry(1).microsecondsPerQuarter, 400000);
    EXPECT_EQ(object.tempo.entry(1).tick, 960);
    int32_t bpm = 0;
    ASSERT_EQ(QZ_ReadTempo(file, 1, nullptr, &bpm, nullptr), 0u);
    EXPECT_EQ(bpm, 150);
}

TEST_F(ChangeTest, ShiftingMovesWhatBelongsToTheEvent) {
    ASSERT_EQ(QZ_InsertNote(file, 50, 100, 60, 0, 100), 0u);
    ASSERT_EQ(QZ_InsertTempo(file, 200, 120), 0u);
    // -51 would move the note before tick 0. INT32_MAX would overflow its tick.
    EXPECT_EQ(QZ_ShiftEvent(file, 0, -51), uint32_t{QZ_ERR_BAD_SHIFT});
    EXPECT_EQ(QZ_ShiftEvent(file, 0, INT32_MAX), uint32_t{QZ_ERR_BAD_SHIFT});
    EXPECT_EQ(QZ_ShiftEvent(file, 9, 1), uint32_t{QZ_ERR_RANGE_EVENTLIST});
    // The note moves to 150 and its note off to 250, which puts the tempo at 200 between them.
    ASSERT_EQ(QZ_ShiftEvent(file, 0, 100), 0u);
    auto rows = Rows(file);
    EXPECT_EQ(rows[0], (Row{150, QZ_NOTE, 0, Hex("90 3C 64")}));
    EXPECT_EQ(rows[1].type, QZ_TEMPO);
    EXPECT_EQ(rows[2], (Row{250, QZ_NOTE_OFF, 0, Hex("80 3C 64")}));

    // Id 1 is now the tempo. Its tempo map entry follows it to tick 500.
    ASSERT_EQ(QZ_ShiftEvent(file, 1, 300), 0u);
    const MIDIFile& object = *file.get();
    ASSERT_EQ(object.tempo.count(), 1);
    EXPECT_EQ(object.tempo.entry(0).tick, 500);

    // The note off at 250 moves to 50, ahead of its note at 150, so the two rows swap.
    ASSERT_EQ(QZ_ShiftEvent(file, 1, -200), 0u) << "a note off moves alone";
    rows = Rows(file);
    EXPECT_EQ(rows[0].time, 50);
    EXPECT_EQ(rows[1].time, 150);
}

TEST_F(ChangeTest, ShiftingAnRpnMovesItsParts) {
    ASSERT_EQ(QZ_InsertRPNRelative(file, 10, 0, 1, 1), 0u);
    ASSERT_EQ(QZ_ShiftEvent(file, 0, 90), 0u);
    // The RPN head and its parts all move from 10 to 100.
    for (const Row& r : Rows(file)) EXPECT_EQ(r.time, 100) << r;
}

TEST_F(ChangeTest, DeletingTakesNoteOffsAndPartsAlongButNeverAlone) {
    ASSERT_EQ(QZ_InsertNote(file, 0, 100, 60, 0, 100), 0u);
    ASSERT_EQ(QZ_InsertRPNAbsolute(file, 10, 0, 0, 256), 0u);
    ASSERT_EQ(QZ_InsertTempo(file, 20, 120), 0u);
    // The note gives two rows, the RPN four, and the tempo one.
    ASSERT_EQ(count(), 7);
    EXPECT_EQ(QZ_DeleteEvent(file, idOf(QZ_NOTE_OFF)), uint32_t{QZ_ERR_DELETE});
    EXPECT_EQ(QZ_DeleteEvent(file, idOf(QZ_DATA_ENTRY_LSB)), uint32_t{QZ_ERR_DELETE});
    EXPECT_EQ(QZ_DeleteEvent(file, 7), uint32_t{QZ_ERR_RANGE_EVENTLIST});
    // Deleting the RPN head removes its four rows.
    ASSERT_EQ(QZ_DeleteEvent(file, idOf(QZ_RPN)), 0u);
    EXPECT_EQ(count(), 3);
    ASSERT_EQ(QZ_DeleteEvent(file, idOf(QZ_NOTE)), 0u);
    EXPECT_EQ(count(), 1);
    ASSERT_EQ(QZ_DeleteEvent(file, 0), 0u);
    // Deleting the last tempo event also empties the tempo map.
    EXPECT_EQ(file.get()->tempo.count(), 0);
}

TEST_F(ChangeTest, DeletingOneOfTwoTemposAtATickKeepsTheOthersEntry) {
    ASSERT_EQ(QZ_InsertTempo(file, 0, 120), 0u);
    // Both tempos sit at tick 0, so the 60 bpm one is id 1.
    ASSERT_EQ(QZ_InsertTempo(file, 0, 60), 0u);
    ASSERT_EQ(QZ_DeleteEvent(file, 1), 0u);
    const MIDIFile& object = *file.get();
    ASSERT_EQ(object.tempo.count(), 1);
    // The surviving entry is the 120 bpm one: 60000000 / 120 = 500000 µs.
    EXPECT_EQ(object.tempo.entry(0).microsecondsPerQuarter, 500000);
}

TEST_F(ChangeTest, TheIteratorKeepsItsPlaceAcrossDeletes) {
    for (int i = 0; i < 7; ++i) ASSERT_EQ(QZ_InsertText(file, i * 10, "x"), 0u);
    ASSERT_EQ(QZ_Rewind(file), 0u);
    int32_t id = -1, time = -1;
    // Five reads end on the text at tick 40, id 4.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(QZ_ReadEvent(file, &id, nullptr, &time, nullptr), 0u);
    ASSERT_EQ(id, 4);
    ASSERT_EQ(QZ_DeleteEvent(file, 1), 0u);
    ASSERT_EQ(QZ_ReadEvent(file, &id, nullptr, &time, nullptr), 0u);
    // After the delete, the event at tick 50 that was id 5 is now id 4. The next read returns it,
    // neither skipping it nor repeating tick 40.
    EXPECT_EQ(id, 4);
    EXPECT_EQ(time, 50);
}

TEST(ChangePpqn, ScalesEveryTimeOrSetsAFirstResolution) {
    QzFile file;
    // On a fresh file 500 is refused, and no resolution gets set.
    EXPECT_EQ(QZ_ChangePPQN(file, 500), uint32_t{QZ_ERR_INVALID_PPQN});
    EXPECT_EQ(QZ_InsertNote(file, 0, 1, 60, 0, 1), uint32_t{QZ_ERR_NO_PPQN});
    ASSERT_EQ(QZ_ChangePPQN(file, 96), 0u);
    ASSERT_EQ(QZ_InsertNote(file, 96, 48, 60, 0, 100), 0u);
    ASSERT_EQ(QZ_InsertTempo(file, 192, 120), 0u);
    // Going from 96 to 480 multiplies every tick by 5: 96, 144 and 192 become 480, 720 and 960,
    // and the tempo map entry moves with them.
    ASSERT_EQ(QZ_ChangePPQN(file, 480), 0u);
    const auto rows = Rows(file);
    EXPECT_EQ(rows[0].time, 480);
    EXPECT_EQ(rows[1].time, 720);
    EXPECT_EQ(rows[2].time, 960);
    int32_t resolution = 0;
    ASSERT_EQ(QZ_ReadPPQN(file, &resolution), 0u);
    EXPECT_EQ(resolution, 480);
    EXPECT_EQ(file.get()->tempo.entry(0).tick, 960);
}

TEST(ChangePpqn, RefusesTimesThatWouldOverflow) {
    QzFile file;
    ASSERT_EQ(QZ_ChangePPQN(file, 48), 0u);
    ASSERT_EQ(QZ_InsertText(file, INT32_MAX / 2, "far"), 0u);
    // 1920 / 48 = 40, and INT32_MAX / 2 × 40 overflows, so the change is refused and no tick is
    // scaled.
    EXPECT_EQ(QZ_ChangePPQN(file, 1920), uint32_t{QZ_ERR_INVALID_PARAM});
    EXPECT_EQ(Rows(file).at(0).time, INT32_MAX / 2);
}

}  // namespace
}  // namespace qz::test
