/*
 * Checks the key-signature helpers: the name and major tonic for each signed sharp count, how
 * negative counts are stored as bytes, the key a semitone shift gives, and the in-place rewrite of
 * key-signature bytes in a ByteImage at given offsets. It also checks that a shifted note is
 * clamped to 0..127, that notes on channels 9 and 10 are left as they are, and how a shift is read
 * from text. KeySignatureImage builds the images and Offsets builds their offset lists; both place
 * the (sharps, minor) pairs from byte 4.
 */
#include <gtest/gtest.h>

#include "foundation/ByteImage.h"
#include "voices/KeySignatureNames.h"
#include "voices/Transposition.h"

namespace kantibo {
namespace {

struct KeyNameCase {
    int sharps;
    const char* name;
    int pitchClass;
};

class KeySignatureName : public ::testing::TestWithParam<KeyNameCase> {};

TEST_P(KeySignatureName, NamesTheKeyAndItsMajorTonic) {
    const auto& c = GetParam();
    EXPECT_EQ(KeyNameForSharps(c.sharps), c.name);
    EXPECT_EQ(PitchClassOfKeyName(c.name), c.pitchClass);
    // Counts of ±8 only have a name, "None"; the byte round trip and the tonic formula are checked
    // only for real signatures.
    if (c.sharps >= -7 && c.sharps <= 7) {
        EXPECT_EQ(SignedSharps(SharpsByte(c.sharps)), c.sharps);
        // Each sharp moves the tonic seven semitones; the double modulo keeps negatives in 0..11,
        // e.g. -7 gives -49 % 12 = -1, then 11, matching "Cb/G#m".
        EXPECT_EQ(((7 * c.sharps) % 12 + 12) % 12, c.pitchClass);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllSignatures, KeySignatureName,
    ::testing::Values(KeyNameCase{-7, "Cb/G#m", 11}, KeyNameCase{-6, "Gb/D#m", 6}, KeyNameCase{-5, "Db/Bbm", 1},
                      KeyNameCase{-4, "Ab/Fm", 8}, KeyNameCase{-3, "Eb/Cm", 3}, KeyNameCase{-2, "Bb/Gm", 10},
                      KeyNameCase{-1, "F/Dm", 5}, KeyNameCase{0, "C/Am", 0}, KeyNameCase{1, "G/Em", 7},
                      KeyNameCase{2, "D/Bm", 2}, KeyNameCase{3, "A/F#m", 9}, KeyNameCase{4, "E/C#m", 4},
                      KeyNameCase{5, "B/G#m", 11}, KeyNameCase{6, "F#/D#m", 6}, KeyNameCase{7, "C#/A#m", 1},
                      KeyNameCase{8, "None", 0}, KeyNameCase{-8, "None", 0}));

TEST(SharpsByte, NegativeCountsAreTwosComplement) {
    // A negative count is stored as 256 plus the count, so -7 is 249 and -1 is 255.
    EXPECT_EQ(SharpsByte(-7), 249);
    EXPECT_EQ(SharpsByte(-1), 255);
    EXPECT_EQ(SharpsByte(7), 7);
    EXPECT_EQ(SignedSharps(249), -7);
    // SignedSharps reads any byte as signed, not only -7..7, so 128 gives -128.
    EXPECT_EQ(SignedSharps(128), -128);
}

struct NewKeyCase {
    const char* keyName;
    int semitones;
    const char* newKey;
};

class NewKey : public ::testing::TestWithParam<NewKeyCase> {};

TEST_P(NewKey, NamesTheKeyTheShiftGives) {
    EXPECT_EQ(NewKeyName(GetParam().keyName, GetParam().semitones), GetParam().newKey);
}

// The expected names show the spelling: pitch classes 1 and 6 come out with flats (Db, Gb) even
// from a sharp key, while 11 comes out as B; input is trimmed, case is ignored, and "None" counts
// as C.
INSTANTIATE_TEST_SUITE_P(Shifts, NewKey,
                         ::testing::Values(NewKeyCase{"D/Bm", -5, "A/F#m"}, NewKeyCase{"C/Am", -1, "B/G#m"},
                                           NewKeyCase{"E/C#m", 0, "E/C#m"}, NewKeyCase{"F#/D#m", 1, "G/Em"},
                                           NewKeyCase{"None", 2, "D/Bm"}, NewKeyCase{"F#/D#m", 12, "Gb/D#m"},
                                           NewKeyCase{"Cb/G#m", -12, "B/G#m"}, NewKeyCase{" C#/A#m ", 0, "Db/Bbm"},
                                           NewKeyCase{"c/am", 2, "D/Bm"}, NewKeyCase{"Bb/Gm", 2, "C/Am"}));

// Bytes: filler, then key signatures as (sharps, minor) pairs at 4, 6, 8 ...
ByteImage KeySignatureImage(std::initializer_list<int> sharps) {
    // Four zero bytes come first, so offset 0 holds no signature and can end an offset list.
    ByteImage image(std::vector<uint8_t>(4 + 2 * sharps.size(), 0));
    int64_t offset = 4;
    for (int s : sharps) {
        image.set(offset, static_cast<uint8_t>(s));
        // Each minor byte is set to 1 so the tests can see that the rewrite leaves it alone.
        image.set(offset + 1, 1);
        offset += 2;
    }
    return image;
}

std::vector<int32_t> Offsets(size_t count) {
    std::vector<int32_t> offsets;
    for (size_t i = 0; i < count; ++i) offsets.push_back(static_cast<int32_t>(4 + 2 * i));
    return offsets;
}

TEST(TransposeKeySignatures, RewritesEveryKeyAndKeepsTheMinorByte) {
    ByteImage image = KeySignatureImage({2, 0, 6, -7});
    // The name returned is that of the last signature rewritten: D to A comes first, but Cb to Gb
    // comes last.
    auto name = TransposeKeySignatures(image, Offsets(4), -5);
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, "Gb/D#m");
    EXPECT_EQ(image.at(4), 3);                // D to A
    EXPECT_EQ(image.at(6), 1);                // C to G
    EXPECT_EQ(image.at(8), SharpsByte(-5));   // F# to Db
    EXPECT_EQ(image.at(10), SharpsByte(-6));  // Cb to Gb
    for (int64_t minorByte : {5, 7, 9, 11}) EXPECT_EQ(image.at(minorByte), 1);
}

TEST(TransposeKeySignatures, COneSemitoneUpWritesFiveFlats) {
    ByteImage image = KeySignatureImage({0});
    EXPECT_EQ(TransposeKeySignatures(image, Offsets(1), 1), std::optional<std::string>("Db/Bbm"));
    // Five flats as a byte: 256 - 5.
    EXPECT_EQ(image.at(4), 0xFB);
}

TEST(TransposeKeySignatures, OctaveKeepsTheKeyButSpellsSixSharpsAsSixFlats) {
    ByteImage image = KeySignatureImage({2, 6});
    TransposeKeySignatures(image, Offsets(2), 12);
    EXPECT_EQ(image.at(4), 2);
    EXPECT_EQ(image.at(6), SharpsByte(-6));
}

TEST(TransposeKeySignatures, StopsAtZeroSkipsOddCountsAndRewritesBeyondSixteen) {
    // Eighteen zero counts, then a 9, which lies outside -7..7.
    ByteImage image = KeySignatureImage({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9});
    auto offsets = Offsets(19);
    auto name = TransposeKeySignatures(image, offsets, 2);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(image.at(4 + 2 * i), 2) << i;
    EXPECT_EQ(image.at(4 + 2 * 18), 9);  // not a key signature count: left alone
    // The 9 is skipped, so the name comes from the last zero count moved up two semitones.
    EXPECT_EQ(name, std::optional<std::string>("D/Bm"));

    ByteImage untouched = KeySignatureImage({1});
    // Offset 0 ends the list before offset 4 is reached, so nothing is rewritten and no name comes
    // back.
    EXPECT_FALSE(TransposeKeySignatures(untouched, {0, 4}, 3).has_value());
    EXPECT_EQ(untouched.at(4), 1);
    EXPECT_EQ(untouched.at(0), 0);
}

struct NoteShiftCase {
    int note, semitones, shifted;
};

class NoteShift : public ::testing::TestWithParam<NoteShiftCase> {};

TEST_P(NoteShift, StaysInsideTheDataByteRange) {
    EXPECT_EQ(TransposedNote(GetParam().note, GetParam().semitones), GetParam().shifted);
}

INSTANTIATE_TEST_SUITE_P(Notes, NoteShift,
                         ::testing::Values(NoteShiftCase{60, 2, 62}, NoteShiftCase{60, -12, 48},
                                           NoteShiftCase{120, 12, 127}, NoteShiftCase{127, 1, 127},
                                           NoteShiftCase{5, -12, 0}, NoteShiftCase{0, -1, 0}));

TEST(TransposeNoteAt, DrumChannelsKeepTheirNotes) {
    for (int channel = 1; channel <= 16; ++channel) {
        ByteImage image{0x90, 60, 100};
        TransposeNoteAt(image, 1, channel, 3);
        // Channels run 1 to 16 here; only 9 and 10 keep note 60, and the rest go to 63.
        EXPECT_EQ(image.at(1), channel == 9 || channel == 10 ? 60 : 63) << channel;
    }
    ByteImage high{0x90, 126, 100};
    TransposeNoteAt(high, 1, 1, 5);
    // 126 + 5 is clamped to 127.
    EXPECT_EQ(high.at(1), 127);
}

TEST(SemitoneShiftFromText, ReadsWholeNumbersFromMinusToPlusTwelve) {
    EXPECT_EQ(SemitoneShiftFromText(" 0"), 0);
    EXPECT_EQ(SemitoneShiftFromText("-5"), -5);
    EXPECT_EQ(SemitoneShiftFromText("+3"), 3);
    EXPECT_EQ(SemitoneShiftFromText(" 12 "), 12);
    EXPECT_EQ(SemitoneShiftFromText("-12"), -12);
    // Empty, blank, out-of-range, fractional, trailing-letter, doubled-sign and sign-only text all
    // fall back to 0.
    for (const char* odd : {"", " ", "13", "-13", "1.5", "abc", "3a", "--1", "+"}) {
        EXPECT_EQ(SemitoneShiftFromText(odd), 0) << odd;
    }
}

}  // namespace
}  // namespace kantibo
