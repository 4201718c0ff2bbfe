// Typed reads by id and the iterator.

#include <gtest/gtest.h>

#include "QzTestSupport.h"
#include "src/MIDIFile.h"

namespace qz::test {
namespace {

using namespace kantibo::test;

// One track holding one event of each typed kind, so the ids run 0 to 11 in the order given, and
// id 12 is the note off. The end of track is not kept as an event.
class ReadFamily : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(LoadBytes(file, folder,
                            MidiImageBuilder(480)
                                .track({Tempo(0, 500000), TimeSignature(0, 6, 3, 24, 8), KeySignature(0, -2, true),
                                        Meta(0, 0x21, {3}), Meta(0, 0x54, {1, 2, 3, 4, 5}), MetaText(0, 5, "la"),
                                        SysEx(0, Hex("43 10 F7")), PitchBend(0, 1, 8192), ProgramChange(0, 1, 7),
                                        ChannelAftertouch(0, 1, 99), Raw(0, Hex("A1 3C 21")),
                                        NoteOn(0, 1, 60, 100), NoteOff(240, 1, 60), EndOfTrack()})
                                .build()),
                  0u);
    }
    TempFolder folder;
    QzFile file;
};

TEST_F(ReadFamily, ReadsEachTypedValue) {
    int32_t time, a, b, c, d, e;
    // A tempo of 500000 µs a quarter reads back as 120 beats a minute.
    ASSERT_EQ(QZ_ReadTempo(file, 0, &time, &a, &b), 0u);
    EXPECT_EQ(a, 120);
    EXPECT_EQ(b, 960);
    ASSERT_EQ(QZ_ReadTimeSignature(file, 1, &time, &a, &b, &c, &d), 0u);
    // The 3 given to TimeSignature is a power of two, so the denominator reads back as 8.
    EXPECT_EQ((std::vector<int32_t>{a, b, c, d}), (std::vector<int32_t>{6, 8, 24, 8}));
    char* text = nullptr;
    ASSERT_EQ(QZ_ReadKeySignature(file, 2, &time, &text), 0u);
    EXPECT_STREQ(text, "Gm");
    QZ_Delete(text);
    ASSERT_EQ(QZ_ReadMidiPort(file, 3, &time, &a, &b), 0u);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, 3);
    ASSERT_EQ(QZ_ReadSmpteOffset(file, 4, &a, &b, &c, &d, &e), 0u);
    EXPECT_EQ((std::vector<int32_t>{a, b, c, d, e}), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    ASSERT_EQ(QZ_ReadLyric(file, 5, &time, &text), 0u);
    EXPECT_STREQ(text, "la");
    QZ_Delete(text);
    unsigned char* bytes = nullptr;
    // The SysEx bytes read back begin with F0. The caller frees them with QZ_Delete.
    ASSERT_EQ(QZ_ReadSysex(file, 6, &time, &bytes, &a), 0u);
    EXPECT_EQ(Bytes(bytes, bytes + a), Hex("F0 43 10 F7"));
    QZ_Delete(bytes);
    ASSERT_EQ(QZ_ReadPitchWheel(file, 7, &time, &a, &b), 0u);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 8192);
    ASSERT_EQ(QZ_ReadProgramChange(file, 8, &time, &a, &b), 0u);
    EXPECT_EQ(b, 7);
    ASSERT_EQ(QZ_ReadChannelPressure(file, 9, &time, &a, &b), 0u);
    EXPECT_EQ(b, 99);
    ASSERT_EQ(QZ_ReadAftertouch(file, 10, &time, &a, &b, &c), 0u);
    EXPECT_EQ(b, 60);
    EXPECT_EQ(c, 0x21);
    // The note's length is the 240-tick delta of its note off.
    ASSERT_EQ(QZ_ReadNote(file, 11, &time, &a, &b, &c, &d), 0u);
    EXPECT_EQ((std::vector<int32_t>{a, b, c, d}), (std::vector<int32_t>{1, 60, 100, 240}));
}

TEST_F(ReadFamily, WrongIdOrTypeLeavesTheOutsAlone) {
    int32_t time = -5, key = -5, a, b, c;
    // Id 12 exists but is a note off, so it is the wrong type for QZ_ReadNote. Ids 13 and -1 are
    // outside the list. Time and key keep their -5 throughout, so no failing read wrote through
    // its pointers.
    EXPECT_EQ(QZ_ReadNote(file, 12, &time, &a, &key, &b, &c), uint32_t{QZ_ERR_BAD_ID});  // the note off
    EXPECT_EQ(QZ_ReadNote(file, 13, &time, &a, &key, &b, &c), uint32_t{QZ_ERR_RANGE_EVENTLIST});
    EXPECT_EQ(QZ_ReadNote(file, -1, &time, &a, &key, &b, &c), uint32_t{QZ_ERR_RANGE_EVENTLIST});
    EXPECT_EQ(QZ_ReadTempo(file, 1, &time, &a, &b), uint32_t{QZ_ERR_BAD_ID});
    EXPECT_EQ(time, -5);
    EXPECT_EQ(key, -5);
}

TEST_F(ReadFamily, TextsSurviveTheirFileObject) {
    MIDIFile* other = QZ_Init();
    ASSERT_EQ(LoadBytes(other, folder, MidiImageBuilder(96).track({MetaText(0, 1, "kept"), EndOfTrack()}).build(),
                        "other.mid"),
              0u);
    int32_t time;
    char* text = nullptr;
    ASSERT_EQ(QZ_ReadText(other, 0, &time, &text), 0u);
    QZ_Free(other);
    // The text returned is the caller's own buffer. It is still readable after QZ_Free and is
    // freed with QZ_Delete.
    EXPECT_STREQ(text, "kept");
    QZ_Delete(text);
}

TEST_F(ReadFamily, IteratorStaysOnTheSameEventAcrossInsertsAndDeletes) {
    int32_t id, channel, time;
    uint32_t type;
    QZ_Rewind(file);
    ASSERT_EQ(QZ_ReadEvent(file, &id, &channel, &time, &type), 0u);
    ASSERT_EQ(QZ_ReadEvent(file, &id, &channel, &time, &type), 0u);
    EXPECT_EQ(id, 1);
    // An event put at the front moves the cursor with the list.
    MIDIFile& object = *file.get();
    const std::vector<uint8_t> bytes{0xFF, 0x01, 0x01, 0x41};
    object.InsertEvent(object.NewEvent(QZ_TEXT, 0, bytes), true);
    ASSERT_EQ(QZ_ReadEvent(file, &id, &channel, &time, &type), 0u);
    // The inserted text takes id 0, so the key signature, id 2 before the insert, is now id 3 and
    // is the next event read.
    EXPECT_EQ(id, 3);
    EXPECT_EQ(type, uint32_t{QZ_KEY_SIGNATURE});
    // Deleting an event before the cursor keeps it on the next one.
    ASSERT_EQ(object.DeleteEvent(1), 0u);
    ASSERT_EQ(QZ_ReadEvent(file, &id, &channel, &time, &type), 0u);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(type, uint32_t{QZ_MIDI_PORT});
    while (QZ_ReadEvent(file, &id, &channel, &time, &type) == 0) {
    }
    // Reading until failure stops with id holding the last event of the list.
    EXPECT_EQ(id, object.events.count() - 1);
}

TEST_F(ReadFamily, DeletingANoteTakesItsNoteOffAndANoteOffAloneIsRefused) {
    MIDIFile& object = *file.get();
    const int32_t before = object.events.count();
    // Id 12 is a note off that ends note 11, so it cannot be deleted alone. Deleting note 11
    // removes both, which is why the count drops by 2.
    EXPECT_EQ(object.DeleteEvent(12), uint32_t{QZ_ERR_DELETE});
    EXPECT_EQ(object.DeleteEvent(11), 0u);
    EXPECT_EQ(object.events.count(), before - 2);
    EXPECT_EQ(object.DeleteEvent(0), 0u);  // the tempo event takes its map entry
    EXPECT_EQ(object.tempo.count(), 0);
}

}  // namespace
}  // namespace qz::test
