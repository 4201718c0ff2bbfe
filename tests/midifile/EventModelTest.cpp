// Values the event model decodes from an event's bytes and writes back, the
// key and chord names, and the system-exclusive form.

#include <gtest/gtest.h>

#include "QzTestSupport.h"
#include "src/ChordNames.h"
#include "src/KeyNames.h"
#include "src/MevPool.h"
#include "src/SysexBytes.h"
#include "src/VarLen.h"

namespace qz::test {
namespace {

// KeyCase pairs a signed count of sharps (positive) or flats (negative) and a minor flag with the
// text KeyNameOf must build; an empty text marks a count the name tables do not cover.
struct KeyCase {
    int32_t sharpsFlats;
    bool minor;
    const char* name;
};

class KeyNameTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNameTest, BuildsTheName) {
    EXPECT_EQ(KeyNameOf(GetParam().sharpsFlats, GetParam().minor), GetParam().name);
}

// Traced from the cases: 0 gives C or Am and -2 minor gives Gm; counts out to ±11 still get a name
// (-11 major is G, 11 minor is Dm), while 12 and -128 give "".
INSTANTIATE_TEST_SUITE_P(Keys, KeyNameTest,
                         ::testing::Values(KeyCase{0, false, "C"}, KeyCase{0, true, "Am"}, KeyCase{-2, true, "Gm"},
                                           KeyCase{-7, false, "B"}, KeyCase{7, false, "C#"},
                                           KeyCase{5, true, "Abm"}, KeyCase{-11, false, "G"},
                                           KeyCase{11, true, "Dm"},
                                           // Outside the tables: no name rather than a read past them.
                                           KeyCase{12, false, ""}, KeyCase{-128, true, ""}));

// result is the code ParseKeyName must return; sharpsFlats and minor are compared only when that
// code is QZ_ERR_NONE.
struct ParseCase {
    const char* text;
    uint32_t result;
    int32_t sharpsFlats;
    bool minor;
};

class KeyParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KeyParseTest, ParsesTheText) {
    // The output starts at 99 and major, so a parse that reports success without writing the key
    // fails the comparison.
    ParsedKey key{99, false};
    EXPECT_EQ(ParseKeyName(GetParam().text, key), GetParam().result);
    if (GetParam().result == QZ_ERR_NONE) {
        EXPECT_EQ(key.sharpsFlats, GetParam().sharpsFlats);
        EXPECT_EQ(key.minor, GetParam().minor);
    }
}

// The letter and the trailing m are read regardless of case ("gm", "Gm" and "GM" all give -2
// minor), and two spellings can land on one count ("bm" and "Cbm" both give 2 minor); an extra
// suffix, an unknown letter or empty text give QZ_ERR_KEY.
INSTANTIATE_TEST_SUITE_P(Texts, KeyParseTest,
                         ::testing::Values(ParseCase{"gm", 0, -2, true}, ParseCase{"Gm", 0, -2, true},
                                           ParseCase{"GM", 0, -2, true}, ParseCase{"Bb", 0, -2, false},
                                           ParseCase{"Bbm", 0, -5, true}, ParseCase{"bm", 0, 2, true},
                                           ParseCase{"Cbm", 0, 2, true}, ParseCase{"F#", 0, 6, false},
                                           ParseCase{"Bbx", QZ_ERR_KEY, 0, false},
                                           ParseCase{"H", QZ_ERR_KEY, 0, false},
                                           ParseCase{"", QZ_ERR_KEY, 0, false}));

// Root and bass bytes carry the letter in the low nibble and the accidentals in the high nibble;
// type picks the chord quality, and a bassRoot of 0x7F prints no bass, whatever bassType holds.
struct ChordCase {
    int root, type, bassRoot, bassType;
    const char* text;
};

class ChordTextTest : public ::testing::TestWithParam<ChordCase> {};

TEST_P(ChordTextTest, NamesTheChord) {
    const ChordCase& c = GetParam();
    EXPECT_EQ(ChordText(c.root, c.type, c.bassRoot, c.bassType), c.text);
    char* text = nullptr;
    // The exported C call must give the same text as ChordText; the string it hands back is
    // released with QZ_Delete.
    ASSERT_EQ(QZ_ConvertChordToText(static_cast<unsigned char>(c.root), static_cast<unsigned char>(c.type),
                                    static_cast<unsigned char>(c.bassRoot), static_cast<unsigned char>(c.bassType),
                                    &text),
              0u);
    EXPECT_STREQ(text, c.text);
    QZ_Delete(text);
}

INSTANTIATE_TEST_SUITE_P(
    Chords, ChordTextTest,
    ::testing::Values(ChordCase{0x31, 0, 0x7F, 0x7F, "C"}, ChordCase{0x31, 8, 0x7F, 0x7F, "Cm"},
                      ChordCase{0x41, 10, 0x7F, 0x7F, "C#m7"}, ChordCase{0x23, 19, 0x35, 0x7F, "Eb7/G"},
                      ChordCase{0x21, 0, 0x7F, 0x7F, "Cb"}, ChordCase{0x01, 0, 0x7F, 0x7F, "Cbbb"},
                      ChordCase{0x31, 34, 0x7F, 0x7F, "cc"}, ChordCase{0x31, 34, 0x33, 0x7F, "cc/E"},
                      ChordCase{0x31, 40, 0x7F, 0x7F, "C??"}, ChordCase{0x3F, 0, 0x7F, 0x7F, "?"},
                      ChordCase{0x35, 8, 0x7F, 10, "Gm"}, ChordCase{0x36, 2, 0x31, 8, "AM7/Cm"},
                      // Beyond the tables (bytes read unmasked from files): still a text.
                      ChordCase{0x31, 200, 0x7F, 0x7F, "C??"}, ChordCase{0x91, 0, 0x7F, 0x7F, "C######"}));

// The stored form puts a count byte after F0: the nine-byte message has 8 bytes after F0, so 08 is
// inserted, and SysexMessageFromStored drops that byte again.
TEST(SysexForm, StoresCountAndBytesAndGivesTheMessageBack) {
    const Bytes message = Hex("F0 43 10 4C 00 00 7E 00 F7");
    std::vector<uint8_t> stored;
    ASSERT_EQ(StoredSysexFromMessage(message.data(), stored), 0u);
    EXPECT_EQ(stored, Hex("F0 08 43 10 4C 00 00 7E 00 F7"));
    EXPECT_EQ(SysexMessageFromStored(stored), message);
}

// The three refusals cover a body that holds 0x90 before its F7, a message with no leading F0, and
// a null pointer.
TEST(SysexForm, RefusesAMessageThatDoesNotEndInF7) {
    std::vector<uint8_t> stored{1, 2, 3};
    const Bytes broken = Hex("F0 43 90 F7");
    const Bytes noStart = Hex("43 10 F7");
    EXPECT_EQ(StoredSysexFromMessage(broken.data(), stored), uint32_t{QZ_ERR_INVALID_SYSEX});
    EXPECT_EQ(StoredSysexFromMessage(noStart.data(), stored), uint32_t{QZ_ERR_INVALID_SYSEX});
    EXPECT_EQ(StoredSysexFromMessage(nullptr, stored), uint32_t{QZ_ERR_INVALID_SYSEX});
}

// The values sit on each size boundary: 0x7F and 0x80 cross from one byte to two, 0x3FFF and
// 0x4000 from two to three, 0x0FFFFFFF is the largest four-byte value, and 0xFFFFFFFF needs five,
// which is why this decode is allowed 5 bytes.
TEST(VarLenCodec, EncodesAndDecodesAtTheLimits) {
    for (uint32_t value : {0u, 0x7Fu, 0x80u, 0x3FFFu, 0x4000u, 0x0FFFFFFFu, 0xFFFFFFFFu}) {
        uint8_t bytes[5];
        const int size = EncodeVarLen(value, bytes);
        const VarLen decoded = DecodeVarLen(bytes, bytes + size, 5);
        EXPECT_EQ(decoded.status, VarLenStatus::Ok);
        EXPECT_EQ(decoded.value, value);
        EXPECT_EQ(decoded.size, size);
    }
    // Without that allowance a fifth byte is TooLong even though it ends the number; "81 80" stops
    // with its continuation bit still set, so it is Truncated.
    const Bytes fiveBytes = Hex("81 80 80 80 00");
    EXPECT_EQ(DecodeVarLen(fiveBytes.data(), fiveBytes.data() + 5).status, VarLenStatus::TooLong);
    const Bytes cut = Hex("81 80");
    EXPECT_EQ(DecodeVarLen(cut.data(), cut.data() + 2).status, VarLenStatus::Truncated);
}

// The fixture records every event it makes and returns each one to the pool in its destructor, so
// tests can link or clone events without freeing them.
class EventValues : public ::testing::Test {
protected:
    Mev* make(uint32_t type, const Bytes& bytes) {
        Mev* e = pool.make(type, 0, bytes);
        made.push_back(e);
        return e;
    }
    ~EventValues() override {
        for (Mev* e : made) pool.destroy(e);
    }
    MevPool pool;
    std::vector<Mev*> made;
};

// 500000 microseconds per quarter is 60,000,000 / 500000 = 120 beats per minute; setting 100
// writes 60,000,000 / 100 = 600000 back as three big-endian bytes.
TEST_F(EventValues, TempoDecodesAndStoresBeatsPerMinute) {
    Mev* tempo = make(QZ_TEMPO, Hex("FF 51 03 07 A1 20"));
    EXPECT_EQ(tempo->tempoMicroseconds(), 500000);
    EXPECT_EQ(tempo->tempoBpm(), 120);
    tempo->setTempoBpm(100);
    EXPECT_EQ(Bytes(tempo->bytes().begin(), tempo->bytes().end()), Hex("FF 51 03 09 27 C0"));
    tempo->setTempoMicroseconds(0);
    EXPECT_EQ(tempo->tempoBpm(), 0);  // no division by zero
}

// The wheel value joins two 7-bit bytes, low byte first: 0x00 + (0x40 << 7) = 8192, and 16383
// splits back into 7F 7F; sequence number 300 is written big-endian as 01 2C.
TEST_F(EventValues, ChannelValuesAndSetters) {
    Mev* wheel = make(QZ_PITCH_WHEEL, Hex("E0 00 40"));
    EXPECT_EQ(wheel->pitchWheel(), 8192);
    wheel->setPitchWheel(16383);
    EXPECT_EQ(Bytes(wheel->bytes().begin(), wheel->bytes().end()), Hex("E0 7F 7F"));

    Mev* number = make(QZ_SEQUENCE_NUMBER, Hex("FF 00 02 00 00"));
    number->setSequenceNumber(300);
    EXPECT_EQ(Bytes(number->bytes().begin(), number->bytes().end()), Hex("FF 00 02 01 2C"));

    Mev* note = make(QZ_NOTE, Hex("93 3C 64"));
    Mev* off = make(QZ_NOTE_OFF, Hex("83 3C 40"));
    // Linking the note and its note off as partners is what lets setKey carry the new key over to
    // the off event.
    note->partner = off;
    off->partner = note;
    EXPECT_EQ(note->channel, 3);
    note->setKey(200);  // masked, and the note off follows
    EXPECT_EQ(note->key(), 200 & 0x7F);
    EXPECT_EQ(off->key(), 200 & 0x7F);
}

// Byte 4 holds the denominator as a power of two, so 3 gives 2^3 = 8; 6 is not a power of two, so
// it is refused and 8 is kept, while 1 stores exponent 0.
TEST_F(EventValues, TimeSignatureDenominatorMustBeAPowerOfTwo) {
    Mev* signature = make(QZ_TIME_SIGNATURE, Hex("FF 58 04 06 03 18 08"));
    EXPECT_EQ(signature->timeSigNumerator(), 6);
    EXPECT_EQ(signature->timeSigDenominator(), 8);
    EXPECT_EQ(signature->setTimeSigDenominator(6), uint32_t{QZ_ERR_INVALID_DENUM});
    EXPECT_EQ(signature->timeSigDenominator(), 8);
    EXPECT_EQ(signature->setTimeSigDenominator(1), 0u);
    EXPECT_EQ(signature->byte(4), 0);
    signature->setByte(4, 200);  // a damaged exponent does not shift past 32 bits
    EXPECT_EQ(signature->timeSigDenominator(), -1);
}

TEST_F(EventValues, ShortEventsDecodeAsZeroInsteadOfReadingPastTheirBytes) {
    // The length byte says 1, so only one tempo byte is read and the two absent bytes count as
    // zero: 0x07 * 65536.
    Mev* tempo = make(QZ_TEMPO, Hex("FF 51 01 07"));
    EXPECT_EQ(tempo->tempoMicroseconds(), 0x07 * 65536);
    Mev* chord = make(QZ_CHORD_NAME, Hex("FF 7F 03 43 7B 01"));
    EXPECT_EQ(chord->chordText(), "?bbb/?bbb");
    chord->setChord(1, 2, 3, 4);  // nothing to write into
    EXPECT_EQ(chord->length, 6);
}

// A channel event keeps its channel in the low nibble of the status byte; a channel prefix keeps
// it in its data byte; a text event has none and reports -1.
TEST_F(EventValues, ChannelChangeRewritesTheStatusNotAMetaOrSystemByte) {
    Mev* program = make(QZ_PROGRAM_CHANGE, Hex("C2 05"));
    program->setChannel(9);
    EXPECT_EQ(program->status(), 0xC9);
    EXPECT_EQ(program->channel, 9);

    Mev* prefix = make(QZ_CHANNEL_PREFIX, Hex("FF 20 01 02"));
    EXPECT_EQ(prefix->channel, 2);
    prefix->setChannel(5);
    EXPECT_EQ(Bytes(prefix->bytes().begin(), prefix->bytes().end()), Hex("FF 20 01 05"));

    Mev* text = make(QZ_TEXT, Hex("FF 01 01 41"));
    text->setChannel(5);  // no channel: untouched
    EXPECT_EQ(text->channel, -1);
    EXPECT_EQ(text->status(), 0xFF);
}

TEST_F(EventValues, AssignmentCopiesBytesAndKeyNameButNoLinks) {
    // FE is -2 as a signed byte and 01 marks minor, giving "Gm"; setKeySignature then stores the
    // spelling "gm", which the clone carries over together with the selected flag.
    Mev* key = make(QZ_KEY_SIGNATURE, Hex("FF 59 02 FE 01"));
    EXPECT_EQ(key->keyName(), "Gm");
    key->setKeySignature(-2, true, "gm");
    key->selected = true;
    Mev* sysex = make(QZ_SYSEX, Bytes(40, 0x11));  // long enough to live on the heap
    Mev* copy = pool.clone(*key);
    made.push_back(copy);
    EXPECT_EQ(copy->keyName(), "gm");
    EXPECT_TRUE(copy->selected);
    // AssignFrom takes the sysex's length and type and leaves extra null; assigning the event to
    // itself must keep all 40 bytes.
    copy->AssignFrom(*sysex);
    EXPECT_EQ(copy->length, 40);
    EXPECT_EQ(copy->type, uint32_t{QZ_SYSEX});
    EXPECT_EQ(copy->extra, nullptr);
    copy->AssignFrom(*copy);
    EXPECT_EQ(copy->length, 40);
}

}  // namespace
}  // namespace qz::test
