/*
 * Checks how GetChannels fills the per-channel CASM tables in m.style for a named section, and how
 * its walk over the CASM chunk judges the chunk's length. Each case builds a style image from the
 * fixture's song track and hand-made chunks, loads it, calls GetChannels, and reads back the
 * tables, CasmEnd and CasmLengthProblem. The tables are indexed by source channel plus one and
 * hold the destination plus one, so a Ctab with source 9 and destination 9 shows as
 * CasmDestChannel[10] == 10. An unrouted entry reads 0, with note limits 0 and 127. Damaged chunks
 * must leave the image bytes untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "StyleFixture.h"
#include "styles/CasmSectionReader.h"

namespace kantibo {
namespace {

using namespace test;

// Main A and B route source 10 to the rhythm part and source 11 to chord 1,
// recorded in D with limits 24..84; the intro routes source 11 to the bass.
Bytes TwoGroupCasm() {
    // The first group names two sections in one comma list, and its source 11 record sets the last
    // chord mute byte, root 2 and limits 24..84. The intro group routes source 11 to destination
    // 10 with root 7, so the two sections give different values at index 12.
    return Casm({Cseg({Sdec("Main A,Main B"), Ctab({.source = 9, .destination = 9}),
                       Ctab({.source = 11, .destination = 11, .chordMute = {0, 0, 0, 0, 0x01}, .sourceRoot = 2,
                             .noteLow = 24, .noteHigh = 84}),
                       Cntt(11, 0x81)}),
                 Cseg({Sdec("Intro A"), Ctab({.source = 11, .destination = 10, .chordMute = {0, 0, 0, 0, 0xFE},
                                              .sourceRoot = 7})})});
}

class GetChannelsTest : public ::testing::Test {
protected:
    // SmallOts is added only when no other chunks are given, so a caller passing its own chunks
    // decides everything after the CASM. The image is kept so a test can find chunk offsets in it.
    void Load(const Bytes& casm, const std::vector<Bytes>& after = {}) {
        std::vector<Bytes> chunks{casm};
        chunks.insert(chunks.end(), after.begin(), after.end());
        if (after.empty()) chunks.push_back(SmallOts());
        image = StyleImage(ShortSongTrack(), chunks);
        LoadStyle(m, image);
    }

    KantiboModule1 m;
    Bytes image;
};

TEST_F(GetChannelsTest, FillsTheTablesFromTheGroupsThatNameTheSection) {
    Load(TwoGroupCasm());
    EXPECT_EQ(GetChannels(m, "Main B"), kSectionFound);
    const auto& s = m.style;
    EXPECT_EQ(s.CasmDestChannel[10], 10);
    EXPECT_EQ(s.CasmDestChannel[12], 12);
    EXPECT_EQ(s.CasmChordMute[12], 0x01);
    EXPECT_EQ(s.CasmSourceRoot[12], 2);
    EXPECT_EQ(s.CasmNoteLow[12], 24);
    EXPECT_EQ(s.CasmNoteHigh[12], 84);
    // Indices 0, 1 and 25 lie at the table's edges, and 11 and 13 neighbour the routed entries. No
    // record names any of them, so each keeps the unrouted values.
    for (size_t k : {size_t{0}, size_t{1}, size_t{11}, size_t{13}, size_t{25}}) {
        EXPECT_EQ(s.CasmDestChannel[k], 0) << k;
        EXPECT_EQ(s.CasmNoteLow[k], 0) << k;
        EXPECT_EQ(s.CasmNoteHigh[k], 127) << k;
    }

    // A second call shows the tables are reset between calls. Index 10 is routed only by the Main
    // group, so it falls back to 0, and index 12 takes the intro's destination 10 plus one.
    EXPECT_EQ(GetChannels(m, "Intro A"), kSectionFound);
    EXPECT_EQ(s.CasmDestChannel[10], 0);
    EXPECT_EQ(s.CasmDestChannel[12], 11);
    EXPECT_EQ(s.CasmSourceRoot[12], 7);
    EXPECT_EQ(s.CasmNoteHigh[12], 127);
}

TEST_F(GetChannelsTest, AnUnknownSectionResetsTheRoutingButKeepsRootAndChordMute) {
    Load(TwoGroupCasm());
    ASSERT_EQ(GetChannels(m, "Main A"), kSectionFound);
    // Matching is exact and case-sensitive, so 'main a' misses 'Main A'. A miss clears the
    // destination and note limits but leaves the root and chord mute from the earlier Main A call.
    for (const char* section : {"Break DD", "main a", "Main C"}) {
        EXPECT_EQ(GetChannels(m, section), kSectionNotFound) << section;
        EXPECT_EQ(m.style.CasmDestChannel[12], 0) << section;
        EXPECT_EQ(m.style.CasmNoteLow[12], 0) << section;
        EXPECT_EQ(m.style.CasmNoteHigh[12], 127) << section;
        EXPECT_EQ(m.style.CasmSourceRoot[12], 2) << section;
        EXPECT_EQ(m.style.CasmChordMute[12], 0x01) << section;
    }
}

// An empty name acts as if every group named it. Records are then applied in CASM order, and the
// intro record overwrites index 12 last: destination 10 + 1 = 11, root 7.
TEST_F(GetChannelsTest, AnEmptySectionNameTakesTheLastRecordOfTheWholeCasm) {
    Load(TwoGroupCasm());
    EXPECT_EQ(GetChannels(m, ""), kSectionFound);
    EXPECT_EQ(m.style.CasmDestChannel[10], 10);
    EXPECT_EQ(m.style.CasmDestChannel[12], 11);
    EXPECT_EQ(m.style.CasmSourceRoot[12], 7);
}

TEST_F(GetChannelsTest, AGroupWithoutPartRecordsIsNotFound) {
    // The CASM itself is whole, so the walk still tells where it ends.
    Load(Casm({Cseg({Sdec("Main A"), Cntt(3, 0)}), Cseg({Sdec("Main B"), Ctab({.source = 3, .destination = 12})})}));
    EXPECT_EQ(GetChannels(m, "Main A"), kSectionNotFound);
    // A miss on the name still finishes the walk, so the length check passes and CasmEnd is set.
    EXPECT_FALSE(m.style.CasmLengthProblem);
    EXPECT_NE(m.style.CasmEnd, 0);
}

TEST_F(GetChannelsTest, AWellFormedCasmEndsAtItsDeclaredLength) {
    Load(TwoGroupCasm());
    // The flag is preset to true, so the assertion below shows that GetChannels clears it rather
    // than leaving a default.
    m.style.CasmLengthProblem = true;
    EXPECT_EQ(GetChannels(m, "Main A"), kSectionFound);
    EXPECT_FALSE(m.style.CasmLengthProblem);
    // CasmEnd is the offset just past the chunk: its tag offset plus the whole chunk size, header
    // included.
    EXPECT_EQ(m.style.CasmEnd, OffsetOf(image, "CASM") + static_cast<int64_t>(TwoGroupCasm().size()));
}

// Sub-chunks that do not add up to the CASM length, and how the walk steps over Cntt.
struct LengthCase {
    const char* name;
    Bytes casm;
    // Whether the Main A call is expected to set CasmLengthProblem.
    bool problem;
};

// Only the low byte of the header length is set, and the body is written as given. The declared
// length and the real size can therefore disagree, and no length above 255 can be made here.
Bytes CnttWithLengthField(uint8_t lengthField, const Bytes& body) {
    Bytes chunk(8 + body.size());
    const uint8_t head[8] = {'C', 'n', 't', 't', 0, 0, 0, lengthField};
    std::copy(std::begin(head), std::end(head), chunk.begin());
    std::copy(body.begin(), body.end(), chunk.begin() + 8);
    return chunk;
}

class CasmLength : public ::testing::TestWithParam<LengthCase> {};

// The flag is preset to the opposite of the expected result. The Break DD call must leave it
// alone, and only the Main A call sets it.
TEST_P(CasmLength, IsCheckedOnlyForMainA) {
    KantiboModule1 m;
    LoadStyle(m, StyleImage(ShortSongTrack(), {GetParam().casm, SmallOts()}));
    m.style.CasmLengthProblem = !GetParam().problem;
    GetChannels(m, "Break DD");
    EXPECT_EQ(m.style.CasmLengthProblem, !GetParam().problem);
    GetChannels(m, "Main A");
    EXPECT_EQ(m.style.CasmLengthProblem, GetParam().problem);
}

// In CnttOfThreeBytes the walk steps ten bytes over an 11-byte Cntt, which leaves one stray byte,
// so the total misses the CASM length. The last two cases differ only in their tag bytes.
INSTANTIATE_TEST_SUITE_P(
    Walk, CasmLength,
    ::testing::Values(
        LengthCase{"WellFormed", TwoGroupCasm(), false},
        LengthCase{"CnttOfThreeBytes",
                   Casm({Cseg({Sdec("Main A"), Ctab({.source = 1}), CnttWithLengthField(3, {1, 0, 0})})}), true},
        // A length field that lies about a two-byte body: the walk still steps ten bytes.
        LengthCase{"CnttLengthFieldIgnored",
                   Casm({Cseg({Sdec("Main A"), Ctab({.source = 1}), CnttWithLengthField(3, {1, 0})})}), false},
        // A record of a kind the walk does not know is stepped over by its
        // length (newer styles carry such records); bytes that are no
        // record at all are still a length problem.
        LengthCase{"ForeignSubChunk", Casm({Cseg({Sdec("Main A"), Ctab({.source = 1}), Chunk("Xtra", {1, 2})})}),
                   false},
        LengthCase{"BytesThatAreNoSubChunk",
                   Casm({Cseg({Sdec("Main A"), Ctab({.source = 1}), Chunk(std::string("\x01\x02\x03\x04", 4), {1, 2})})}),
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// The Cntt declares 40 bytes, but the walk moves on after ten and reaches the Main B Sdec inside
// the same group. That group's record, with source 2 and destination 13, shows as index 3 = 14.
TEST(GetChannels, StepsTenBytesOverACnttWhateverItsLengthField) {
    KantiboModule1 m;
    Bytes casm = Casm({Cseg({Sdec("Main A"), Ctab({.source = 1}), CnttWithLengthField(40, {1, 0}), Sdec("Main B"),
                             Ctab({.source = 2, .destination = 13})})});
    LoadStyle(m, StyleImage(ShortSongTrack(), {casm, SmallOts()}));
    EXPECT_EQ(GetChannels(m, "Main B"), kSectionFound);
    EXPECT_EQ(m.style.CasmDestChannel[3], 14);
}

// Damaged CASM chunks: the reader says "failed", touches no byte of the image
// and leaves CasmEnd at 0.
struct DamageCase {
    const char* name;
    Bytes tail;  // everything after the song track
    // The CasmLengthProblem value expected after the chunk is rejected.
    bool lengthProblem;
};

// Overwrites the 32-bit length in bytes 4-7 of the CASM header, big-endian, and leaves the body as
// built.
Bytes PatchedCasmLength(uint32_t length) {
    Bytes casm = TwoGroupCasm();
    casm[4] = static_cast<uint8_t>(length >> 24);
    casm[5] = static_cast<uint8_t>(length >> 16);
    casm[6] = static_cast<uint8_t>(length >> 8);
    casm[7] = static_cast<uint8_t>(length);
    return casm;
}

class DamagedCasm : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedCasm, IsNotRead) {
    KantiboModule1 m;
    Bytes image = StyleImage(ShortSongTrack(), {GetParam().tail});
    LoadStyle(m, image);
    // Preset to a nonzero value so the check below shows a rejected chunk resets CasmEnd to 0.
    m.style.CasmEnd = 99;
    EXPECT_EQ(GetChannels(m, "Main A"), kSectionNotFound);
    EXPECT_EQ(m.style.CasmEnd, 0);
    EXPECT_EQ(m.style.CasmLengthProblem, GetParam().lengthProblem);
    // The image must match the one built byte for byte, so rejecting the chunk writes nothing into
    // it.
    EXPECT_EQ(m.image.FileImage.bytes(), image);
}

// Takes the bytes by value and cuts them, so a record's declared length runs past its real end.
Bytes Truncated(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// A declared length of 5000 sets the length flag, while 0x80000000 is rejected with the flag
// clear. The truncated Ctab and Sdec are padded with 30 zero bytes so the image continues past the
// cut. Source 25 maps to table entry 26.
INSTANTIATE_TEST_SUITE_P(
    BadInput, DamagedCasm,
    ::testing::Values(
        DamageCase{"CasmLengthPastTheEnd", Concat({PatchedCasmLength(5000), SmallOts()}), true},
        DamageCase{"CasmLengthOfTwoToTheThirtyFirst", Concat({PatchedCasmLength(0x80000000u), SmallOts()}), false},
        DamageCase{"CtabLengthPastTheEnd",
                   Concat({Casm({Cseg({Sdec("Main A"), Truncated(Ctab({.source = 1, .extra = Bytes(200, 0)}), 60)})}),
                           Bytes(30, 0)}),
                   false},
        DamageCase{"SdecLengthPastTheEnd", Concat({Casm({Cseg({Truncated(Sdec(std::string(300, 'M')), 40)})}),
                                                   Bytes(30, 0)}),
                   false},
        DamageCase{"SourceChannelOutsideTheTables",
                   Concat({Casm({Cseg({Sdec("Main A"), Ctab({.source = 25})})}), SmallOts()}), false},
        DamageCase{"NoCasm", Concat({Bytes(12, 0), SmallOts()}), false},
        DamageCase{"ImageEndsAfterTheTrack", Bytes{}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kantibo
