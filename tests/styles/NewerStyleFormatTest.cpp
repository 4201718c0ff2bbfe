// Styles in the newer format: their part records are "Ctb2", and their CASM
// may hold records of kinds this program does not read. Such a CASM is
// walked to its end, its parts are routed like "Ctab" parts, and a damaged
// one is still told apart.

#include <gtest/gtest.h>

#include <algorithm>

#include "StyleFixture.h"
#include "foundation/ModuleState.h"
#include "styles/CasmSectionReader.h"
#include "styles/CasmWalk.h"
#include "styles/StyleChunks.h"
#include "styles/StylePlaybackCopy.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

using namespace test;

// Main A routes source 8 to the rhythm part and source 11 to the bass
// (recorded in D with narrow limits, which a Ctb2 record does not carry);
// Main B routes source 11 to chord 1.
Bytes NewerCasm() {
    return Casm({Cseg({Sdec("Main A"), Ctb2({.source = 8, .name = "Drums", .destination = 9}),
                       Ctb2({.source = 11, .name = "Bass", .destination = 10, .chordMute = {0, 0, 0, 0, 0},
                             .sourceRoot = 2}),
                       Chunk("Ctt2", {11, 0, 0, 0})}),
                 Cseg({Sdec("Main B"), Ctb2({.source = 11, .name = "Chord", .destination = 11})})});
}

std::vector<Event> TwoSectionTrack() {
    return {Marker(0, "Main A"), NoteOn(0, 8, 36, 100), NoteOn(0, 11, 50, 90), NoteOff(480, 11, 50),
            NoteOff(0, 8, 36), Marker(0, "Main B"), NoteOn(0, 11, 52, 80), NoteOff(480, 11, 52), EndOfTrack(0)};
}

struct PartRow {
    int source;
    std::string name;
    int destination;
    bool newer;
    bool operator==(const PartRow&) const = default;
};

TEST(NewerStyleFormat, TheCasmWalkListsCtb2PartsAndStepsOverUnknownRecords) {
    KantiboModule1 m;
    LoadStyle(m, StyleImage(TwoSectionTrack(), {NewerCasm(), SmallOts()}));
    const ByteImage& image = m.image.FileImage;
    const auto casm = FindCasmChunk(image, m.image.TrackLength);
    ASSERT_TRUE(casm);

    std::vector<PartRow> rows;
    CasmWalkHandlers handlers;
    handlers.onPart = [&](int64_t tag, int32_t) {
        const int64_t body = tag + kChunkHeaderSize;
        rows.push_back({image.at(body + ctab::kSourceChannel), image.text(body + ctab::kPartName, 8),
                        image.at(body + ctab::kDestinationChannel), IsNewerPartRecord(image, tag)});
    };
    EXPECT_EQ(WalkCasm(image, casm->bodyStart(), handlers, casm->end()), casm->end());
    EXPECT_EQ(rows, (std::vector<PartRow>{{8, "Drums   ", 9, true}, {11, "Bass    ", 10, true},
                                          {11, "Chord   ", 11, true}}));
}

TEST(NewerStyleFormat, Ctb2PartsAreRoutedByTheirChordMuteAndRootWithTheFullRange) {
    KantiboModule1 m;
    LoadStyle(m, StyleImage(TwoSectionTrack(), {NewerCasm(), SmallOts()}));
    m.style.CasmLengthProblem = true;
    EXPECT_EQ(GetChannels(m, "Main A"), kSectionFound);
    EXPECT_FALSE(m.style.CasmLengthProblem);
    EXPECT_EQ(m.style.CasmDestChannel[9], 10);
    EXPECT_EQ(m.style.CasmDestChannel[12], 11);
    // Chord mute and source root stand where Ctab keeps them; the bytes a
    // Ctab record holds its note limits in mean something else in Ctb2.
    EXPECT_EQ(m.style.CasmChordMute[12], 0);
    EXPECT_EQ(m.style.CasmSourceRoot[12], 2);
    EXPECT_EQ(m.style.CasmNoteLow[12], 0);
    EXPECT_EQ(m.style.CasmNoteHigh[12], 127);
    EXPECT_EQ(GetChannels(m, "Main B"), kSectionFound);
    EXPECT_EQ(m.style.CasmDestChannel[12], 12);
    EXPECT_EQ(m.style.CasmChordMute[12], 0xFF);
    EXPECT_EQ(m.style.CasmSourceRoot[12], 0);
}

bool Holds(const Bytes& bytes, const Bytes& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

TEST(NewerStyleFormat, ThePlaybackCopyRoutesCtb2PartsAndKeepsThemToTheirChords) {
    KantiboModule1 m;
    RecordingUiPort ui;
    LoadStyle(m, StyleImage(TwoSectionTrack(), {NewerCasm(), SmallOts()}));
    MakeStylePlaybackCopy(m, ui);
    EXPECT_TRUE(ui.messages.empty());
    const Bytes copy = m.image.ScratchImage.bytes();
    // The drum part moved to channel 10. Main A's bass part, recorded in D
    // for no major chord, is taken to C and silent; Main B's chord part sounds.
    EXPECT_TRUE(Holds(copy, {0x99, 36, 100}));
    EXPECT_TRUE(Holds(copy, {0x9B, 48, 0}));
    EXPECT_TRUE(Holds(copy, {0x9B, 52, 80}));
}

// A Ctab and a Ctb2 record whose bytes 0-19 are equal route a part alike:
// same chord mute and root in the section reader, same notes in the copy.
struct PartKindCase {
    const char* name;
    int majorChordMute;  // chord mute byte 5
    int expectedVelocity;
};

class PartRecordKinds : public ::testing::TestWithParam<PartKindCase> {};

TEST_P(PartRecordKinds, RouteAPartAlike) {
    const PartKindCase& c = GetParam();
    // A bass part recorded on E; its E (52) sounds as C (48) once re-rooted.
    const CtabFields fields{.source = 11, .name = "Bass", .destination = 10,
                            .chordMute = {0x03, 0xFF, 0xFF, 0xFF, c.majorChordMute}, .sourceRoot = 4};
    const std::vector<Event> track{Marker(0, "Main A"), NoteOn(0, 11, 52, 90), NoteOff(480, 11, 52),
                                   EndOfTrack(0)};
    std::vector<Bytes> copies;
    for (const Bytes& record : {Ctab(fields), Ctb2(fields)}) {
        SCOPED_TRACE(copies.empty() ? "Ctab" : "Ctb2");
        KantiboModule1 m;
        RecordingUiPort ui;
        LoadStyle(m, StyleImage(track, {Casm({Cseg({Sdec("Main A"), record})}), SmallOts()}));
        ASSERT_EQ(GetChannels(m, "Main A"), kSectionFound);
        EXPECT_EQ(m.style.CasmChordMute[12], c.majorChordMute);
        EXPECT_EQ(m.style.CasmSourceRoot[12], 4);
        EXPECT_EQ(m.style.CasmNoteLow[12], 0);
        EXPECT_EQ(m.style.CasmNoteHigh[12], 127);
        MakeStylePlaybackCopy(m, ui);
        EXPECT_TRUE(ui.messages.empty());
        const Bytes copy = m.image.ScratchImage.bytes();
        EXPECT_TRUE(Holds(copy, {0x9B, 48, static_cast<uint8_t>(c.expectedVelocity)}));
        copies.push_back(copy);
    }
    EXPECT_EQ(copies[0], copies[1]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PartRecordKinds,
                         ::testing::Values(PartKindCase{"NoMajorChordIsSilent", 0xFE, 0},
                                           PartKindCase{"MajorChordSounds", 0x01, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

// The length check still finds damage in a CASM that has unknown records.
struct WalkCase {
    const char* name;
    Bytes casm;
    bool problem;
};

class NewerCasmLength : public ::testing::TestWithParam<WalkCase> {};

TEST_P(NewerCasmLength, IsFoundOnlyWhereTheRecordsDoNotAddUp) {
    KantiboModule1 m;
    LoadStyle(m, StyleImage(TwoSectionTrack(), {GetParam().casm, SmallOts()}));
    GetChannels(m, "Main A");
    EXPECT_EQ(m.style.CasmLengthProblem, GetParam().problem);
}

Bytes WithRawTail(Bytes casm, const Bytes& tail) {
    casm.insert(casm.end(), tail.begin(), tail.end());
    const auto length = static_cast<uint32_t>(casm.size() - 8);
    casm[4] = static_cast<uint8_t>(length >> 24);
    casm[5] = static_cast<uint8_t>(length >> 16);
    casm[6] = static_cast<uint8_t>(length >> 8);
    casm[7] = static_cast<uint8_t>(length);
    return casm;
}

INSTANTIATE_TEST_SUITE_P(
    Walk, NewerCasmLength,
    ::testing::Values(
        WalkCase{"NewerFormat", NewerCasm(), false},
        WalkCase{"UnknownRecordBeforeTheFirstSegment",
                 Casm({Chunk("Info", {1, 2, 3}), Cseg({Sdec("Main A"), Ctb2({.source = 1})})}), false},
        WalkCase{"UnknownRecordRunningPastTheCasm", WithRawTail(NewerCasm(), {'X', 't', 'r', 'a', 0, 0, 0, 40, 1}),
                 true},
        WalkCase{"BytesThatAreNoRecord", WithRawTail(NewerCasm(), {0x00, 0x01, 0x02, 0x03, 0, 0, 0, 0}), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kantibo
