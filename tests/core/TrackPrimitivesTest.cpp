/*
 * Checks the low-level byte helpers the track code is built on. ReadVarLen and Textdata read from
 * a ByteImage at a TrackCursor's ReadPos and leave their results in the cursor. Textdata and
 * LoadLength report bad input through a UI port and return false. LoadFileBytes and
 * LoadWorkingBytes fill the images held in a module's state. Out-of-range access on a ByteImage
 * itself raises numbered RuntimeErrors.
 */
#include <gtest/gtest.h>

#include "foundation/ModuleState.h"
#include "foundation/RuntimeError.h"
#include "foundation/TrackCursor.h"
#include "foundation/TrackPrimitives.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using test::Bytes;

// One variable-length quantity: its encoded bytes, the value it decodes to, and how far ReadPos
// moves past its first byte.
struct VarLenCase {
    Bytes bytes;
    int32_t value;
    int32_t cursorMove;
};

class ReadVarLenTest : public ::testing::TestWithParam<VarLenCase> {};

TEST_P(ReadVarLenTest, DecodesAndLeavesCursorOnLastByte) {
    TrackCursor at;
    // A leading filler byte puts the quantity at offset 1, so the test shows the read starts at
    // ReadPos and not at the image's start.
    Bytes image{0xAA};
    image.insert(image.end(), GetParam().bytes.begin(), GetParam().bytes.end());
    const ByteImage bytes(image);
    at.ReadPos = 1;
    ReadVarLen(bytes, at);
    EXPECT_EQ(at.DeltaTicks, GetParam().value);
    // The cursor ends on the quantity's last byte, not past it. For example, 82 81 05 is
    // (2*128+1)*128+5 = 32901, with ReadPos moved by 2.
    EXPECT_EQ(at.ReadPos, 1 + GetParam().cursorMove);
}

INSTANTIATE_TEST_SUITE_P(Quantities, ReadVarLenTest,
                         ::testing::Values(VarLenCase{{0x00}, 0, 0}, VarLenCase{{0x7F}, 127, 0},
                                           VarLenCase{{0x81, 0x00}, 128, 1}, VarLenCase{{0x82, 0x81, 0x05}, 32901, 2},
                                           VarLenCase{{0xFF, 0xFF, 0xFF, 0x7F}, 0x0FFFFFFF, 3},
                                           // Unterminated: runs off the end quietly with the value reached.
                                           VarLenCase{{0x81, 0x81}, (1 * 128 + 1) * 128, 2}));

// Seven bytes of continuation cannot fit 32 bits. The test only asks that the value stays
// non-negative and that the read stops before reaching the final byte.
TEST(ReadVarLen, StopsOnAQuantityTooLongForThirtyTwoBits) {
    TrackCursor at;
    const ByteImage bytes(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    at.ReadPos = 0;
    ReadVarLen(bytes, at);
    EXPECT_GE(at.DeltaTicks, 0);
    EXPECT_LT(at.ReadPos, 7);
}

// ReadPos sits on the FF byte, and the length is read two bytes further on. A one-byte length
// leaves ReadPos where it was, with no message.
TEST(Textdata, ReadsLengthAndTextWithoutMovingPastIt) {
    TrackCursor at;
    test::RecordingUiPort ui;
    const ByteImage bytes(Bytes{0xFF, 0x01, 0x03, 'a', 'b', 'c'});
    at.ReadPos = 0;
    EXPECT_TRUE(Textdata(bytes, at, ui));
    EXPECT_EQ(at.DataLength, 3);
    EXPECT_EQ(at.MetaText, "abc");
    EXPECT_EQ(at.ReadPos, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// The length 81 00 decodes to 128 and takes two bytes, so ReadPos moves by one, the number of
// length bytes less one.
TEST(Textdata, MultiByteLengthMovesCursorByLengthBytesLessOne) {
    TrackCursor at;
    test::RecordingUiPort ui;
    Bytes image{0xFF, 0x01, 0x81, 0x00};
    image.insert(image.end(), 128, 'x');
    const ByteImage bytes(image);
    at.ReadPos = 0;
    EXPECT_TRUE(Textdata(bytes, at, ui));
    EXPECT_EQ(at.DataLength, 128);
    EXPECT_EQ(at.ReadPos, 1);
    EXPECT_EQ(at.MetaText, std::string(128, 'x'));
}

// The declared length of 16 runs past the two text bytes present. The call returns false but keeps
// the text it could read, and reports once, naming the function.
TEST(Textdata, TextRunningPastTheEndIsReportedAndCutShort) {
    TrackCursor at;
    test::RecordingUiPort ui;
    const ByteImage bytes(Bytes{0xFF, 0x01, 0x10, 'a', 'b'});
    at.ReadPos = 0;
    EXPECT_FALSE(Textdata(bytes, at, ui));
    EXPECT_EQ(at.MetaText, "ab");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("Subscript out of range, encountered in Function Textdata."), std::string::npos);
}

TEST(Textdata, LengthMissingAtEndIsReported) {
    TrackCursor at;
    test::RecordingUiPort ui;
    const ByteImage bytes(Bytes{0xFF, 0x01});
    at.ReadPos = 0;
    EXPECT_FALSE(Textdata(bytes, at, ui));
    EXPECT_EQ(ui.messages.size(), 1u);
}

// 300 is 0x0000012C, written most significant byte first into offsets 18 to 21.
TEST(LoadLength, WritesBigEndianIntoScratchImage) {
    KantiboModule1 m;
    test::RecordingUiPort ui;
    m.image.ScratchImage.resize(30);
    EXPECT_TRUE(LoadLength(m.image.ScratchImage, ui, 300, 18));
    EXPECT_EQ(m.image.ScratchImage.at(18), 0x00);
    EXPECT_EQ(m.image.ScratchImage.at(19), 0x00);
    EXPECT_EQ(m.image.ScratchImage.at(20), 0x01);
    EXPECT_EQ(m.image.ScratchImage.at(21), 0x2C);
}

TEST(LoadLength, NegativeValueAndBadIndexAreReported) {
    KantiboModule1 m;
    test::RecordingUiPort ui;
    m.image.ScratchImage.resize(20);
    EXPECT_FALSE(LoadLength(m.image.ScratchImage, ui, -1, 0));
    // Index 18 in a 20-byte image leaves room for only two of the four bytes, so this call fails,
    // as the negative value did before it.
    EXPECT_FALSE(LoadLength(m.image.ScratchImage, ui, 5, 18));
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].find("LoadLength"), std::string::npos);
}

TEST(LoadFileBytes, ReadsBothImagesAndLength) {
    test::TempFolder folder;
    KantiboModule1 m;
    auto bytes = test::MidiImageBuilder(96).track({test::NoteOn(0, 0, 60, 100), test::EndOfTrack(96)}).build();
    test::WriteBytes(folder.file("a.mid"), bytes);
    EXPECT_EQ(LoadFileBytes(m.image, folder.file("a.mid")), "");
    // Success is the empty string; both images then hold the file's bytes, and FileLength their
    // count.
    EXPECT_EQ(m.image.FileLength, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(m.image.OriginalImage.bytes(), bytes);
    EXPECT_EQ(m.image.FileImage.bytes(), bytes);
}

TEST(LoadFileBytes, MissingFileOrFolderFailsWithoutTouchingImages) {
    test::TempFolder folder;
    KantiboModule1 m;
    m.image.FileImage = ByteImage(Bytes{1, 2, 3});
    // A missing file and a folder path both give "failed", and the image loaded before keeps its
    // three bytes.
    EXPECT_EQ(LoadFileBytes(m.image, folder.file("none.mid")), "failed");
    EXPECT_EQ(LoadFileBytes(m.image, folder.path()), "failed");
    EXPECT_EQ(m.image.FileImage.size(), 3);
}

TEST(LoadFileBytes, EmptyFileGivesEmptyImages) {
    test::TempFolder folder;
    KantiboModule1 m;
    test::WriteBytes(folder.file("empty.mid"), {});
    EXPECT_EQ(LoadFileBytes(m.image, folder.file("empty.mid")), "");
    EXPECT_EQ(m.image.FileLength, 0);
    EXPECT_TRUE(m.image.FileImage.empty());
}

// Unlike LoadFileBytes, this loader fills FileImage only, so OriginalImage keeps the byte it had.
TEST(LoadWorkingBytes, LeavesOriginalImageAlone) {
    test::TempFolder folder;
    KantiboModule1 m;
    m.image.OriginalImage = ByteImage(Bytes{9});
    test::WriteBytes(folder.file("b.sty"), {1, 2});
    EXPECT_EQ(LoadWorkingBytes(m.image, folder.file("b.sty")), "");
    EXPECT_EQ(m.image.FileImage.bytes(), (Bytes{1, 2}));
    EXPECT_EQ(m.image.OriginalImage.bytes(), (Bytes{9}));
}

TEST(ByteImage, ReadsAndWritesOutsideRaiseNumberedErrors) {
    ByteImage image(Bytes{1, 2, 3});
    EXPECT_THROW(image.at(3), RuntimeError);
    EXPECT_THROW(image.at(-1), RuntimeError);
    try {
        // 256 does not fit a byte, so set raises the overflow number rather than the subscript
        // one.
        image.set(0, 256);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
    }
    try {
        image.text(2, 5);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrSubscript);
    }
    // matches answers false for a range running past the end instead of raising.
    EXPECT_FALSE(image.matches(2, "abc"));
}

}  // namespace
}  // namespace kantibo
