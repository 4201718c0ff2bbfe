// The insert family: the bytes and types of every kind of event, where each
// lands among events of its time, and what is refused with nothing changed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QzTestSupport.h"
#include "src/MIDIFile.h"

namespace qz::test {
namespace {

// Fixture for most insert tests. Each test starts with a fresh file whose resolution is 480,
// because most inserts are refused without one.
class InsertTest : public ::testing::Test {
protected:
    // Setting the resolution must succeed before any test body runs.
    void SetUp() override { ASSERT_EQ(QZ_ChangePPQN(file, 480), 0u); }

    // The one event the list holds.
    Row only() {
        // Records a failure unless the list holds exactly one event. It returns a default Row when
        // the list is empty, so the caller never reads past the end.
        const auto rows = Rows(file);
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? Row{} : rows.front();
    }

    QzFile file;
};

// One case of the table test: a label for the trace, the insert to run on an empty file, and the
// single row it must leave.
struct SingleInsert {
    const char* name;
    std::function<uint32_t(MIDIFile*)> insert;
    Row expected;
};

// Each expected row gives the time, the type, the channel (-1 for metas and sysex) and the stored
// bytes. Worked examples: program 200 is masked to 72, stored as 0x48. Pitch 8192 splits into an
// LSB of 0 and an MSB of 0x40. Tempo 120 becomes 60000000/120 = 500000 microseconds, that is 07 A1
// 20. Tempo 4 becomes 15000000, that is E4 E1 C0. A 130-byte text has the two-byte length 81 02
// (1*128 + 2). A denominator of 8 is stored as the power 3, and a denominator of 1 as 0.
std::vector<SingleInsert> SingleInserts() {
    return {
        {"aftertouch", [](MIDIFile* f) { return QZ_InsertAftertouch(f, 10, 2, 60, 70); },
         {10, QZ_AFTERTOUCH, 2, Hex("A2 3C 46")}},
        {"program", [](MIDIFile* f) { return QZ_InsertProgramChange(f, 0, 15, 200); },
         {0, QZ_PROGRAM_CHANGE, 15, Hex("CF 48")}},
        {"channel pressure", [](MIDIFile* f) { return QZ_InsertChannelPressure(f, 5, 1, 90); },
         {5, QZ_CHANNEL_PRESSURE, 1, Hex("D1 5A")}},
        {"pitch wheel centre", [](MIDIFile* f) { return QZ_InsertPitchWheel(f, 0, 0, 8192); },
         {0, QZ_PITCH_WHEEL, 0, Hex("E0 00 40")}},
        {"controller by kind", [](MIDIFile* f) { return QZ_InsertController(f, 0, 3, QZ_MAIN_VOLUME, 100, -1); },
         {0, QZ_MAIN_VOLUME, 3, Hex("B3 07 64")}},
        {"controller number wins over kind",
         [](MIDIFile* f) { return QZ_InsertController(f, 0, 3, QZ_PANPOT, 100, 7); },
         {0, QZ_MAIN_VOLUME, 3, Hex("B3 07 64")}},
        {"controller 101 is a plain controller",
         [](MIDIFile* f) { return QZ_InsertController(f, 0, 0, QZ_MAIN_VOLUME, 1, 101); },
         {0, QZ_CONTROLLER_TYPE, 0, Hex("B0 65 01")}},
        {"sysex", [](MIDIFile* f) {
             // The sysex is given with its leading 0xF0. The row stores 0xF0, then the length of
             // the remaining 8 bytes, then those bytes.
             const unsigned char xgOn[] = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
             return QZ_InsertSysEx(f, 0, xgOn);
         },
         {0, QZ_SYSEX, -1, Hex("F0 08 43 10 4C 00 00 7E 00 F7")}},
        {"text", [](MIDIFile* f) { return QZ_InsertText(f, 7, "abc"); }, {7, QZ_TEXT, -1, Hex("FF 01 03 616263")}},
        {"copyright", [](MIDIFile* f) { return QZ_InsertCopyright(f, 0, "C"); }, {0, QZ_COPYRIGHT, -1, Hex("FF 02 01 43")}},
        {"track name at 0", [](MIDIFile* f) { return QZ_InsertSongTrackName(f, "Tr", 3); },
         {0, QZ_SONG_TRACK_NAME, -1, Hex("FF 03 02 5472")}},
        {"instrument", [](MIDIFile* f) { return QZ_InsertInstrument(f, 1, "P", 2); }, {1, QZ_INSTRUMENT, -1, Hex("FF 04 01 50")}},
        {"lyric", [](MIDIFile* f) { return QZ_InsertLyric(f, 1, "la"); }, {1, QZ_LYRIC, -1, Hex("FF 05 02 6C61")}},
        {"marker", [](MIDIFile* f) { return QZ_InsertMarker(f, 1, "A"); }, {1, QZ_MARKER, -1, Hex("FF 06 01 41")}},
        {"cue point", [](MIDIFile* f) { return QZ_InsertCuePoint(f, 1, "Q"); }, {1, QZ_CUE_POINT, -1, Hex("FF 07 01 51")}},
        {"empty text", [](MIDIFile* f) { return QZ_InsertText(f, 0, ""); }, {0, QZ_TEXT, -1, Hex("FF 01 00")}},
        {"long text has a two-byte length", [](MIDIFile* f) { return QZ_InsertText(f, 0, std::string(130, 'x').c_str()); },
         {0, QZ_TEXT, -1, Hex("FF 01 81 02") + Bytes(130, 'x')}},
        {"midi port", [](MIDIFile* f) { return QZ_InsertMIDIPort(f, 0, 1, 0x81); }, {0, QZ_MIDI_PORT, -1, Hex("FF 21 01 01")}},
        {"tempo 120", [](MIDIFile* f) { return QZ_InsertTempo(f, 0, 120); }, {0, QZ_TEMPO, -1, Hex("FF 51 03 07 A1 20")}},
        {"slowest tempo that fits", [](MIDIFile* f) { return QZ_InsertTempo(f, 0, 4); },
         {0, QZ_TEMPO, -1, Hex("FF 51 03 E4 E1 C0")}},
        {"smpte offset at 0", [](MIDIFile* f) { return QZ_InsertSmpteOffset(f, 1, 2, 3, 4, 5); },
         {0, QZ_SMPTE_OFFSET, -1, Hex("FF 54 05 01 02 03 04 05")}},
        {"time signature 6/8", [](MIDIFile* f) { return QZ_InsertTimeSignature(f, 0, 6, 8, 24, 8); },
         {0, QZ_TIME_SIGNATURE, -1, Hex("FF 58 04 06 03 18 08")}},
        {"time signature over 1", [](MIDIFile* f) { return QZ_InsertTimeSignature(f, 0, 3, 1, 24, 8); },
         {0, QZ_TIME_SIGNATURE, -1, Hex("FF 58 04 03 00 18 08")}},
        {"key signature", [](MIDIFile* f) { return QZ_InsertKeySignature(f, 0, "Bbm"); },
         {0, QZ_KEY_SIGNATURE, -1, Hex("FF 59 02 FB 01")}},
        {"chord", [](MIDIFile* f) { return QZ_InsertChord(f, 0, 0x31, 0x88, 0x7F, 0x7F); },
         {0, QZ_CHORD_NAME, -1, Hex("FF 7F 07 43 7B 01 31 08 7F 7F")}},
        {"raw event keeps the channel given", [](MIDIFile* f) {
             // A one-byte raw event; the row keeps channel 9 exactly as given.
             const unsigned char bytes[] = {0xF8};
             return QZ_InsertRawEvent(f, 3, bytes, 1, 9);
         },
         {3, QZ_RAW_EVENT, 9, Hex("F8")}},
    };
}

// Each case runs on its own fresh file, so no case sees rows left by another, and the fixture's
// file stays unused.
TEST_F(InsertTest, EachKindGetsItsBytesTypeAndChannel) {
    for (const SingleInsert& c : SingleInserts()) {
        SCOPED_TRACE(c.name);
        QzFile fresh;
        // The fresh file needs its own resolution, since the fixture only set up `file`.
        ASSERT_EQ(QZ_ChangePPQN(fresh, 480), 0u);
        ASSERT_EQ(c.insert(fresh), 0u);
        const auto rows = Rows(fresh);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], c.expected);
    }
}

// The arguments are time 0, length 480, key 60, channel 0 and velocity 100. The note off lands at
// 0 + 480 with the same key and velocity, and reading the note back reports the length as the gap
// between the two.
TEST_F(InsertTest, ANoteBringsItsNoteOffAsPartner) {
    ASSERT_EQ(QZ_InsertNote(file, 0, 480, 60, 0, 100), 0u);
    EXPECT_EQ(Rows(file), (std::vector<Row>{{0, QZ_NOTE, 0, Hex("90 3C 64")}, {480, QZ_NOTE_OFF, 0, Hex("80 3C 64")}}));
    int32_t time = -1, channel = -1, key = -1, velocity = -1, length = -1;
    ASSERT_EQ(QZ_ReadNote(file, 0, &time, &channel, &key, &velocity, &length), 0u);
    EXPECT_EQ(length, 480);
}

// Key 200 & 0x7F = 72 = 0x48 and velocity 300 & 0x7F = 44 = 0x2C, while channel 1 gives status
// 0x91.
TEST_F(InsertTest, SevenBitValuesAreMasked) {
    ASSERT_EQ(QZ_InsertNote(file, 0, 10, 200, 1, 300), 0u);
    EXPECT_EQ(Rows(file)[0].bytes, Hex("91 48 2C"));
}

// Runs once with each tie rule. An event at a time already in use goes before the events of that
// time when QZ_SetFirst is true, and after them otherwise.
TEST_F(InsertTest, TheTieRulePlacesAnEventAmongThoseOfItsTime) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        QzFile f;
        ASSERT_EQ(QZ_ChangePPQN(f, 480), 0u);
        ASSERT_EQ(QZ_InsertNote(f, 0, 480, 60, 0, 100), 0u);  // note at 0, note off last
        ASSERT_EQ(QZ_SetFirst(f, first), 0u);
        ASSERT_EQ(QZ_InsertController(f, 0, 0, QZ_MAIN_VOLUME, 90, -1), 0u);
        const auto rows = Rows(f);
        ASSERT_EQ(rows.size(), 3u);
        // Rows are note (0), note off (480) and the new controller. With the rule set the
        // controller is row 0, ahead of the note. Without it the controller is row 1, after the
        // note and still before the note off at 480.
        EXPECT_EQ(rows[first ? 0 : 1].type, QZ_MAIN_VOLUME);
    }
}

// Even with the rule set to first, "b" lands after "a" at index 1, because 100 is the last time in
// the list.
TEST_F(InsertTest, AnEventAtTheLastTimeIsAppendedWhateverTheTieRule) {
    ASSERT_EQ(QZ_InsertText(file, 100, "a"), 0u);
    ASSERT_EQ(QZ_SetFirst(file, true), 0u);
    ASSERT_EQ(QZ_InsertText(file, 100, "b"), 0u);
    const auto rows = Rows(file);
    EXPECT_EQ(rows[1].bytes, Hex("FF 01 01 62"));
}

// The program changes sit at 0 and at 10, and the rule is set to first. The four-event RPN group
// still lands as rows 1 to 4, after the program change at 0 and before the one at 10.
TEST_F(InsertTest, AnRpnGroupStandsTogetherAfterTheEventsOfItsTime) {
    ASSERT_EQ(QZ_InsertProgramChange(file, 0, 0, 1), 0u);
    ASSERT_EQ(QZ_InsertProgramChange(file, 10, 0, 2), 0u);
    ASSERT_EQ(QZ_SetFirst(file, true), 0u);
    // Value 2 * 128 = 256 splits into data entry MSB 2 and LSB 0, as rows 3 and 4 show.
    ASSERT_EQ(QZ_InsertRPNAbsolute(file, 0, 0, 0, 2 * 128), 0u);
    const auto rows = Rows(file);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].type, QZ_PROGRAM_CHANGE);
    EXPECT_EQ(rows[1], (Row{0, QZ_RPN, 0, Hex("B0 65 00")}));
    EXPECT_EQ(rows[2], (Row{0, QZ_RPN_LSB, 0, Hex("B0 64 00")}));
    EXPECT_EQ(rows[3], (Row{0, QZ_DATA_ENTRY_MSB, 0, Hex("B0 06 02")}));
    EXPECT_EQ(rows[4], (Row{0, QZ_DATA_ENTRY_LSB, 0, Hex("B0 26 00")}));
    bool absolute = false;
    int32_t parameter = -1, value = -1;
    // Reading at index 1, the head of the group, returns the whole group: absolute, parameter 0
    // and value 256.
    ASSERT_EQ(QZ_ReadRPN(file, 1, nullptr, nullptr, &absolute, &parameter, &value), 0u);
    EXPECT_TRUE(absolute);
    EXPECT_EQ(parameter, 0);
    EXPECT_EQ(value, 256);
}

// A relative group has a parameter pair plus one step event. A positive change gives controller
// 0x60 carrying the amount. A negative change or zero gives controller 0x61 carrying the
// magnitude, for example -3 gives 61 03. Reading back returns the signed change.
TEST_F(InsertTest, RelativeGroupsIncrementOrDecrement) {
    struct Case {
        int32_t change;
        Bytes last;
        int32_t readBack;
    };
    for (const Case& c : {Case{5, Hex("B2 60 05"), 5}, Case{-3, Hex("B2 61 03"), -3}, Case{0, Hex("B2 61 00"), 0}}) {
        SCOPED_TRACE(c.change);
        QzFile f;  // the relative inserts need no resolution
        // Parameter 0x1234 = 4660 splits into an MSB of 4660 / 128 = 36 = 0x24 and an LSB of 4660
        // - 36*128 = 52 = 0x34.
        ASSERT_EQ(QZ_InsertNRPNRelative(f, 0, 2, 0x1234 & 0x3FFF, c.change), 0u);
        const auto rows = Rows(f);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], (Row{0, QZ_NRPN, 2, Hex("B2 63 24")}));
        EXPECT_EQ(rows[1], (Row{0, QZ_NRPN_LSB, 2, Hex("B2 62 34")}));
        EXPECT_EQ(rows[2].bytes, c.last);
        bool absolute = true;
        int32_t parameter = -1, value = -99;
        ASSERT_EQ(QZ_ReadNRPN(f, 0, nullptr, nullptr, &absolute, &parameter, &value), 0u);
        EXPECT_FALSE(absolute);
        EXPECT_EQ(parameter, 0x1234);
        EXPECT_EQ(value, c.readBack);
    }
}

// The sequence number is inserted after a text at 0, yet lands at row 0. Its value 300 is stored
// as two bytes, 01 2C.
TEST_F(InsertTest, ASequenceNumberLeadsTimeZeroAndComesOnlyOnce) {
    ASSERT_EQ(QZ_InsertText(file, 0, "a"), 0u);
    ASSERT_EQ(QZ_InsertSequenceNumber(file, 300), 0u);
    auto rows = Rows(file);
    EXPECT_EQ(rows[0], (Row{0, QZ_SEQUENCE_NUMBER, -1, Hex("FF 00 02 01 2C")}));
    // Even after event 0 is deleted, a second sequence number is refused with
    // QZ_ERR_SEQUENCENUMBER.
    ASSERT_EQ(QZ_DeleteEvent(file, 0), 0u);
    EXPECT_EQ(QZ_InsertSequenceNumber(file, 1), uint32_t{QZ_ERR_SEQUENCENUMBER});
}

// The tempo map gets exactly one entry, at tick 480, with 60000000/120 = 500000 microseconds per
// quarter. The note inserted afterwards adds no tempo entry.
TEST_F(InsertTest, TheTempoMapGetsTheInsertedTempo) {
    ASSERT_EQ(QZ_InsertTempo(file, 480, 120), 0u);
    ASSERT_EQ(QZ_InsertNote(file, 0, 960, 60, 0, 100), 0u);
    const MIDIFile& object = *file.get();
    ASSERT_EQ(object.tempo.count(), 1);
    EXPECT_EQ(object.tempo.entry(0).tick, 480);
    EXPECT_EQ(object.tempo.entry(0).microsecondsPerQuarter, 500000);
}

// The key is read back in the caller's spelling "gm". The stored bytes are FE 01: two flats (-2)
// and a flag of 1 for minor, as with "Bbm" giving FB 01 in the table test.
TEST_F(InsertTest, AKeySignatureKeepsTheCallersSpelling) {
    ASSERT_EQ(QZ_InsertKeySignature(file, 0, "gm"), 0u);
    char* name = nullptr;
    ASSERT_EQ(QZ_ReadKeySignature(file, 0, nullptr, &name), 0u);
    EXPECT_STREQ(name, "gm");
    // The name block comes from the library and is freed here.
    QZ_Delete(name);
    EXPECT_EQ(only().bytes, Hex("FF 59 02 FE 01"));
}

// A keyboard voice insert accepts only bytes of its own kind, and it works on a file without a
// resolution. The length argument must agree with the bytes given.
TEST_F(InsertTest, YamahaMetasMustBeTheKindTheyAreInsertedAs) {
    const Bytes voice = Hex("FF 7F 04 43 73 0D 00");
    QzFile noResolution;  // Yamaha metas need none
    EXPECT_EQ(QZ_InsertKeyboardVoice(noResolution, 0, voice.data(), 7), 0u);
    EXPECT_EQ(Rows(noResolution).at(0).type, QZ_KEYBOARD_VOICE);

    struct Case {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Case> refused = {
        {"another sub-kind", Hex("FF 7F 04 43 73 0A 00")},
        {"length field disagrees", Hex("FF 7F 05 43 73 0D 00")},
        {"not Yamaha's", Hex("FF 7F 04 41 73 0D 00")},
        {"not sequencer-specific", Hex("FF 01 04 43 73 0D 00")},
        {"too short for the kind", Hex("FF 7F 02 43 73")},
        {"length only", Hex("FF 7F")},
    };
    // Every refused case returns QZ_ERR_EVENTDATA, and none of them adds an event to the fixture's
    // file.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QZ_InsertKeyboardVoice(file, 0, c.bytes.data(), static_cast<int32_t>(c.bytes.size())),
                  uint32_t{QZ_ERR_EVENTDATA});
    }
    // Null bytes are refused with the same code even when the length is plausible.
    EXPECT_EQ(QZ_InsertKeyboardVoice(file, 0, nullptr, 7), uint32_t{QZ_ERR_EVENTDATA});
    const Bytes anyKind = Hex("FF 7F 03 43 7B 09");
    // The catch-all Yamaha insert accepts a sub-kind the voice insert would refuse. The list then
    // holds exactly that one event, which shows that every refusal above left nothing behind.
    EXPECT_EQ(QZ_InsertOtherYamahaMeta(file, 0, anyKind.data(), 6), 0u);
    EXPECT_EQ(Rows(file).size(), 1u);
}

// All cases share the fixture's file. After each refused insert, both the list and the tempo map
// must still be empty, so a stray event from any case makes every later case fail too.
TEST_F(InsertTest, RefusedInsertsChangeNothing) {
    const unsigned char badSysex[] = {0xF0, 0x43, 0x90, 0xF7};
    struct Case {
        const char* name;
        std::function<uint32_t(MIDIFile*)> insert;
        uint32_t result;
    };
    // "note off past the last tick" starts at INT32_MAX - 5, so its note off at time + 10 would
    // not fit in an int32_t.
    const std::vector<Case> cases = {
        {"controller number 128", [](MIDIFile* f) { return QZ_InsertController(f, 0, 0, QZ_MAIN_VOLUME, 1, 128); },
         QZ_ERR_BAD_CONTROLLER},
        {"controller number -2", [](MIDIFile* f) { return QZ_InsertController(f, 0, 0, QZ_MAIN_VOLUME, 1, -2); },
         QZ_ERR_BAD_CONTROLLER},
        {"kind outside the insert table", [](MIDIFile* f) { return QZ_InsertController(f, 0, 0, QZ_RPN, 1, -1); },
         QZ_ERR_BAD_CONTROLLER},
        {"sysex without its end", [&](MIDIFile* f) { return QZ_InsertSysEx(f, 0, badSysex); }, QZ_ERR_INVALID_SYSEX},
        {"sysex null", [](MIDIFile* f) { return QZ_InsertSysEx(f, 0, nullptr); }, QZ_ERR_INVALID_SYSEX},
        {"smpte minutes 60", [](MIDIFile* f) { return QZ_InsertSmpteOffset(f, 0, 60, 0, 0, 0); }, QZ_ERR_BAD_SMPTE_OFFSET},
        {"smpte hours -1", [](MIDIFile* f) { return QZ_InsertSmpteOffset(f, -1, 0, 0, 0, 0); }, QZ_ERR_BAD_SMPTE_OFFSET},
        {"smpte frames 30", [](MIDIFile* f) { return QZ_InsertSmpteOffset(f, 0, 0, 0, 30, 0); }, QZ_ERR_BAD_SMPTE_OFFSET},
        {"smpte fractions 100", [](MIDIFile* f) { return QZ_InsertSmpteOffset(f, 0, 0, 0, 0, 100); },
         QZ_ERR_BAD_SMPTE_OFFSET},
        {"denominator 6", [](MIDIFile* f) { return QZ_InsertTimeSignature(f, 0, 4, 6, 24, 8); }, QZ_ERR_INVALID_DENUM},
        {"denominator 0", [](MIDIFile* f) { return QZ_InsertTimeSignature(f, 0, 4, 0, 24, 8); }, QZ_ERR_INVALID_DENUM},
        {"numerator 0", [](MIDIFile* f) { return QZ_InsertTimeSignature(f, 0, 0, 4, 24, 8); }, QZ_ERR_INVALID_PARAM},
        {"key Bbx", [](MIDIFile* f) { return QZ_InsertKeySignature(f, 0, "Bbx"); }, QZ_ERR_KEY},
        {"key null", [](MIDIFile* f) { return QZ_InsertKeySignature(f, 0, nullptr); }, QZ_ERR_KEY},
        {"tempo 0", [](MIDIFile* f) { return QZ_InsertTempo(f, 0, 0); }, QZ_ERR_INVALID_PARAM},
        {"tempo 3 overflows three bytes", [](MIDIFile* f) { return QZ_InsertTempo(f, 0, 3); }, QZ_ERR_INVALID_PARAM},
        {"note on channel 16", [](MIDIFile* f) { return QZ_InsertNote(f, 0, 10, 60, 16, 100); }, QZ_ERR_INVALID_PARAM},
        {"controller on channel -1",
         [](MIDIFile* f) { return QZ_InsertController(f, 0, -1, QZ_MAIN_VOLUME, 1, -1); }, QZ_ERR_INVALID_PARAM},
        {"rpn on channel 17", [](MIDIFile* f) { return QZ_InsertRPNAbsolute(f, 0, 17, 0, 0); }, QZ_ERR_INVALID_PARAM},
        {"note off past the last tick", [](MIDIFile* f) { return QZ_InsertNote(f, INT32_MAX - 5, 10, 60, 0, 1); },
         QZ_ERR_INVALID_PARAM},
        {"text null", [](MIDIFile* f) { return QZ_InsertText(f, 0, nullptr); }, QZ_ERR_INVALID_PARAM},
        {"raw without bytes", [](MIDIFile* f) { return QZ_InsertRawEvent(f, 0, nullptr, 3, 0); }, QZ_ERR_INVALID_PARAM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.insert(file), c.result);
        EXPECT_TRUE(Rows(file).empty());
        EXPECT_EQ(file.get()->tempo.count(), 0);
    }
}

// A file without a resolution refuses timed inserts with QZ_ERR_NO_PPQN. Raw and RPN inserts still
// work. The five rows are the raw event plus the four events of the RPN group. A null file gives
// QZ_ERR_UNINITIALIZED.
TEST(InsertWithoutResolution, OnlyRpnYamahaAndRawInsertsWork) {
    QzFile file;
    EXPECT_EQ(QZ_InsertText(file, 0, "a"), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_EQ(QZ_InsertNote(file, 0, 1, 60, 0, 1), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_EQ(QZ_InsertTempo(file, 0, 120), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_EQ(QZ_InsertSequenceNumber(file, 1), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_TRUE(Rows(file).empty());
    const unsigned char clock[] = {0xF8};
    EXPECT_EQ(QZ_InsertRawEvent(file, 0, clock, 1, -1), 0u);
    EXPECT_EQ(QZ_InsertRPNAbsolute(file, 0, 0, 0, 0), 0u);
    EXPECT_EQ(Rows(file).size(), 5u);
    EXPECT_EQ(QZ_InsertNote(nullptr, 0, 1, 60, 0, 1), uint32_t{QZ_ERR_UNINITIALIZED});
}

// Two reads consume the events at 10 and 20. The insert at 0 lands before the cursor and moves it
// on by one; the insert at 35 lands after it. So the next read returns the event at 30, which now
// sits at index 3 instead of 2.
TEST_F(InsertTest, TheIteratorKeepsItsPlaceAcrossInserts) {
    for (int32_t t : {10, 20, 30, 40}) ASSERT_EQ(QZ_InsertText(file, t, "x"), 0u);
    ASSERT_EQ(QZ_Rewind(file), 0u);
    int32_t id = -1, time = -1;
    ASSERT_EQ(QZ_ReadEvent(file, &id, nullptr, &time, nullptr), 0u);
    ASSERT_EQ(QZ_ReadEvent(file, &id, nullptr, &time, nullptr), 0u);
    ASSERT_EQ(QZ_InsertText(file, 0, "front"), 0u);
    ASSERT_EQ(QZ_InsertText(file, 35, "later"), 0u);
    ASSERT_EQ(QZ_ReadEvent(file, &id, nullptr, &time, nullptr), 0u);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(time, 30);
}

TEST_F(InsertTest, QueuedEventsGoWithTheFileObject) {
    // Freed while its inserts are still queued: the sanitizer build sees any
    // leak or double free.
    MIDIFile* object = QZ_Init();
    // This object is owned by the test itself rather than a QzFile, so QZ_Free must release it and
    // all fifty notes.
    ASSERT_EQ(QZ_ChangePPQN(object, 96), 0u);
    // The times fall from 50 down to 1, so each note goes in ahead of the ones inserted before it.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(QZ_InsertNote(object, 50 - i, 10, 60, 0, 1), 0u);
    EXPECT_EQ(QZ_Free(object), 0u);
}

}  // namespace
}  // namespace qz::test
