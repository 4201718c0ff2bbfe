/*
 * Checks how the one-touch settings chunk is found behind the CASM chunk and how it is cut off.
 * Each test builds a style image with the fixture helpers and loads it into a fresh module. It
 * then calls HasOTS, GetChannels or RemoveOTS and reads back OtsStart, OtsEnd, CasmEnd, the file
 * image and the removed flag. Misplaced or damaged chunks are expected to leave the image
 * untouched and to put no message on the recording UI port.
 */
#include <gtest/gtest.h>

#include "StyleFixture.h"
#include "foundation/ReportErrors.h"
#include "styles/CasmSectionReader.h"
#include "styles/OneTouchSettingsChunk.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

using namespace test;

// Where the CASM tag stands relative to the end of the song track: a track
// length field that claims more bytes moves the expected place past the tag.
struct CasmPlaceCase {
    // name labels the generated test; found says whether HasOTS should locate the chunk, and so
    // whether RemoveOTS should cut it.
    const char* name;
    int claimedExtra;  // bytes the track length field claims beyond the track
    int filler;        // bytes between the track and the CASM tag
    bool found;
};

class CasmPlace : public ::testing::TestWithParam<CasmPlaceCase> {};

// The five cases bound the window. The CASM tag is accepted from two bytes before the place the
// track length points to (ThreeEarly fails, TwoEarly passes) up to eight bytes after it (EightLate
// passes, NineLate fails).
TEST_P(CasmPlace, IsFoundOnlyInsideTheSearchWindow) {
    const auto& c = GetParam();
    auto events = ShortSongTrack();
    Bytes trackBytes = TrackChunk(events);
    // The chunk size less its eight-byte header (tag and length) is the true track length, written
    // unchanged when claimedExtra is zero.
    const auto actual = static_cast<uint32_t>(trackBytes.size() - 8);
    Bytes image = MidiImageBuilder(1920).trackWithLength(events, actual + c.claimedExtra).build();
    image.insert(image.end(), static_cast<size_t>(c.filler), 0);
    // The CASM tag will start at the current end of the image, after the track and the filler.
    const int64_t casmTag = static_cast<int64_t>(image.size());
    image = Concat({image, SmallCasm(), SmallOts()});

    KantiboModule1 m;
    RecordingUiPort ui;
    LoadStyle(m, image);
    HasOTS(m, ui);
    EXPECT_EQ(m.style.OtsStart != 0, c.found);
    // OtsStart is the offset of the OTS tag, which sits directly after SmallCasm; zero means not
    // found.
    EXPECT_EQ(m.style.OtsStart, c.found ? casmTag + SmallCasm().size() : 0);

    RemoveOTS(m, ui);
    // RemoveOTS truncates the image at the end of the CASM chunk when it found one, and otherwise
    // keeps every byte.
    EXPECT_EQ(m.image.FileImage.size(), c.found ? casmTag + SmallCasm().size() : image.size());
    EXPECT_EQ(m.EditFlags[kFlagRemovedOts], c.found);
    EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Window, CasmPlace,
                         ::testing::Values(CasmPlaceCase{"ThreeEarly", 3, 0, false},
                                           CasmPlaceCase{"TwoEarly", 2, 0, true},
                                           CasmPlaceCase{"Expected", 0, 0, true},
                                           CasmPlaceCase{"EightLate", 0, 8, true},
                                           CasmPlaceCase{"NineLate", 0, 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the CASM chunk is the last thing in the image.
TEST(CasmSearch, TestsATagOnlyWhileTheImageReachesTwentyEightBytesPastIt) {
    // The CASM chunk is its header, a CSEG header, an Sdec header and the
    // section text: 24 + text bytes, all of them behind the track.
    for (const auto& [text, found] : {std::pair{std::string("Main"), false}, std::pair{std::string("Main "), true}}) {
        KantiboModule1 m;
        RecordingUiPort ui;
        Bytes image = StyleImage(ShortSongTrack(), {Casm({Cseg({Sdec(text)})})});
        LoadStyle(m, image);
        GetChannels(m, "Main A");
        EXPECT_EQ(m.style.CasmEnd != 0, found) << text;
        // Nothing follows the CASM chunk, so the size stays the same, yet the removed flag still
        // follows whether CASM was found.
        RemoveOTS(m, ui);
        EXPECT_EQ(m.EditFlags[kFlagRemovedOts], found) << text;
        EXPECT_EQ(m.image.FileImage.size(), static_cast<int32_t>(image.size())) << text;
    }
}

TEST(HasOTS, FindsTheChunkRightAfterTheCasmAndIgnoresTheFourthLetter) {
    KantiboModule1 m;
    RecordingUiPort ui;
    Bytes casm = Casm({Cseg({Sdec("Main A"), Ctab({})})});
    // The OTSx chunk carries 100 zero bytes; it is found although its fourth letter differs.
    Bytes ots = Chunk("OTSx", Bytes(100, 0));
    Bytes image = StyleImage(ShortSongTrack(), {casm, ots});
    LoadStyle(m, image);
    m.image.TrackLength = 0;  // HasOTS reads it from the image itself
    HasOTS(m, ui);
    // The track length is the track chunk size less its 8-byte header.
    const int32_t trackLength = static_cast<int32_t>(TrackChunk(ShortSongTrack()).size() - 8);
    EXPECT_EQ(m.image.TrackLength, trackLength);
    // The 22 bytes are the 14-byte MThd chunk and the 8-byte MTrk header, so the OTS tag starts
    // where the CASM chunk ends.
    EXPECT_EQ(m.style.OtsStart, 22 + trackLength + static_cast<int32_t>(casm.size()));
    // OtsEnd is inclusive: 8 header bytes plus 100 data bytes put the last byte at OtsStart + 107,
    // which is also the image's last index.
    EXPECT_EQ(m.style.OtsEnd, m.style.OtsStart + 107);
    EXPECT_EQ(m.style.OtsEnd, static_cast<int32_t>(image.size()) - 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(HasOTS, LooksUpToThirtyBytesAfterTheCasm) {
    // With a gap of 29 zero bytes after the CASM chunk the tag is still found; with 30 it is not.
    for (const auto& [gap, found] : {std::pair{29, true}, std::pair{30, false}}) {
        KantiboModule1 m;
        RecordingUiPort ui;
        Bytes image = StyleImage(ShortSongTrack(), {SmallCasm(), Bytes(static_cast<size_t>(gap), 0), SmallOts()});
        LoadStyle(m, image);
        HasOTS(m, ui);
        const auto expected = found ? OffsetOf(image, "OTSc") : 0;
        EXPECT_EQ(m.style.OtsStart, expected) << gap;
    }
}

TEST(HasOTS, IgnoresATagWhoseLengthFieldRunsOffTheImage) {
    KantiboModule1 m;
    RecordingUiPort ui;
    // Thirty bytes after the CASM chunk, the last five of them "OTSc" and one length byte.
    Bytes tail(25, 0);
    // The tag starts 25 bytes after the CASM chunk, inside the window, but only one of its four
    // length bytes is present.
    tail.insert(tail.end(), {'O', 'T', 'S', 'c', 0});
    Bytes image = StyleImage(ShortSongTrack(), {SmallCasm(), tail});
    LoadStyle(m, image);
    HasOTS(m, ui);
    EXPECT_EQ(m.style.OtsStart, 0);
    EXPECT_EQ(m.style.OtsEnd, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// Damaged chunks are the file's fault: HasOTS says so and shows nothing, and
// the load refuses the file with its own message.
TEST(HasOTS, FindsDamageWithoutAMessage) {
    struct Case {
        const char* name;
        Bytes image;
    };
    // Byte 4 is the top byte of the OTS length, so 0x80 makes it at least 2^31; byte 6 set to 0x10
    // adds 4096 to the length, past this image's end.
    Bytes overflowingOts = SmallOts();
    overflowingOts[4] = 0x80;
    Bytes otsPastTheEnd = SmallOts();
    otsPastTheEnd[6] = 0x10;
    Bytes overflowingTrack = StyleImage(ShortSongTrack(), {SmallCasm(), SmallOts()});
    // Byte 18 is the top byte of the MTrk length, after the 14-byte MThd and the 4-byte tag.
    overflowingTrack[18] = 0xFF;
    for (const Case& c : {Case{"OtsLengthOfTwoToTheThirtyFirst", StyleImage(ShortSongTrack(), {SmallCasm(), overflowingOts})},
                          Case{"OtsPastTheEnd", StyleImage(ShortSongTrack(), {SmallCasm(), otsPastTheEnd})},
                          Case{"TrackLengthOfTwoToTheThirtyFirst", overflowingTrack}}) {
        KantiboModule1 m;
        RecordingUiPort ui;
        LoadStyle(m, c.image);
        // A stale OtsStart shows that HasOTS clears both offsets when it fails.
        m.style.OtsStart = 5;
        EXPECT_FALSE(HasOTS(m, ui)) << c.name;
        EXPECT_EQ(m.style.OtsStart, 0) << c.name;
        EXPECT_EQ(m.style.OtsEnd, 0) << c.name;
        EXPECT_TRUE(ui.messages.empty()) << c.name;
    }
}

TEST(RemoveOTS, DropsTheOneTouchSettingsAndTheMusicFinderRecords) {
    KantiboModule1 m;
    RecordingUiPort ui;
    Bytes songAndCasm = StyleImage(ShortSongTrack(), {SmallCasm()});
    // A music finder chunk follows the OTS chunk.
    Bytes image = Concat({songAndCasm, SmallOts(), MusicFinderChunk({Fnrp({.title = "Song"})})});
    LoadStyle(m, image);
    // Everything after the CASM chunk goes, the music finder records included, while OriginalImage
    // keeps the loaded bytes.
    RemoveOTS(m, ui);
    EXPECT_EQ(m.image.FileImage.bytes(), songAndCasm);
    EXPECT_TRUE(m.EditFlags[kFlagRemovedOts]);
    EXPECT_EQ(m.image.OriginalImage.bytes(), image);

    // A style with only its CASM chunk keeps its length.
    RemoveOTS(m, ui);
    EXPECT_EQ(m.image.FileImage.bytes(), songAndCasm);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(RemoveOTS, LeavesADamagedCasmAlone) {
    struct Case {
        const char* name;
        uint8_t firstLengthByte;
        uint8_t lastLengthByte;
    };
    for (const auto& c : {Case{"length past the end", 0x00, 0xFF}, Case{"length of 2^31 or more", 0x80, 0x00}}) {
        KantiboModule1 m;
        RecordingUiPort ui;
        Bytes image = StyleImage(ShortSongTrack(), {SmallCasm()});
        // OffsetOf gives the tag offset; four bytes on starts the big-endian length field.
        const auto casmLength = OffsetOf(image, "CASM") + 4;
        // The first case keeps the top byte zero and fills the low bytes so the length runs past
        // the image; the second puts 0x80 in the top byte, a length of 2^31 or more.
        image[casmLength] = c.firstLengthByte;
        image[casmLength + 2] = 0x0F;
        image[casmLength + 3] = c.lastLengthByte;
        LoadStyle(m, image);
        EXPECT_FALSE(RemoveOTS(m, ui)) << c.name;
        EXPECT_EQ(m.image.FileImage.bytes(), image) << c.name;
        EXPECT_FALSE(m.EditFlags[kFlagRemovedOts]) << c.name;
        EXPECT_TRUE(ui.messages.empty()) << c.name;
    }
}

TEST(RemoveOTS, ChangesNothingWithoutACasmChunk) {
    KantiboModule1 m;
    RecordingUiPort ui;
    // Forty zero bytes take the CASM chunk's place, so RemoveOTS finds no CASM and keeps the OTS
    // chunk behind them.
    Bytes image = StyleImage(ShortSongTrack(), {Bytes(40, 0), SmallOts()});
    LoadStyle(m, image);
    RemoveOTS(m, ui);
    EXPECT_EQ(m.image.FileImage.bytes(), image);
    EXPECT_FALSE(m.EditFlags[kFlagRemovedOts]);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace kantibo
