#include <gtest/gtest.h>

#include "StyleFixture.h"
#include "styles/AddOneTouchSettings.h"
#include "styles/OneTouchSettingsChunk.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using namespace test;

const std::string kNoOtsMessage =
    "It appears that this style does not have a OTS and cannot be used as a source.\r\n\r\nPlease chose another style.";
const std::string kDamagedMessage = "It appears that this style does not have a CASM. It will not play properly";
const std::string kNoCasmMessage = "This style does not have a Casm. The program cannot add OTS";

// A one-touch-settings chunk of exactly `size` bytes: real part tracks, then padding.
Bytes OtsChunkOfSize(size_t size) {
    Bytes tracks = TrackChunk({ProgramChange(0, 0, 5), EndOfTrack(0)});
    tracks.resize(size - 8, 0);
    return Chunk("OTSc", tracks);
}

class AddOtsTest : public ::testing::Test {
protected:
    void LoadLoaded(const Bytes& bytes) {
        loaded = bytes;
        LoadStyle(m, bytes);
        HasOTS(m, ui);
        ui.messages.clear();
    }
    void WriteSource(const Bytes& bytes) {
        source = bytes;
        m.style.OtsSourceFile = WriteBytes(folder.file("Source.sty"), bytes);
    }
    void ExpectUnchanged(int32_t otsStart, int32_t otsEnd) {
        EXPECT_EQ(m.image.FileImage.bytes(), loaded);
        EXPECT_EQ(m.style.OtsStart, otsStart);
        EXPECT_EQ(m.style.OtsEnd, otsEnd);
        EXPECT_EQ(m.image.TrackLength, SongTrackLengthOf(loaded));
        EXPECT_FALSE(m.EditFlags[kFlagAddedOts]);
    }
    static int32_t SongTrackLengthOf(const Bytes& bytes) { return (bytes[20] << 8) | bytes[21]; }

    TempFolder folder;
    KantiboModule1 m;
    RecordingUiPort ui;
    Bytes loaded;
    Bytes source;
};

TEST_F(AddOtsTest, AppendsTheSourceChunkRightAfterTheCasmChunk) {
    // A track long enough that the CASM chunk ends at offset 5000.
    const Bytes casm = SmallCasm();
    auto styleWithText = [&casm](size_t length) {
        return StyleImage({MetaText(0, 0x01, std::string(length, 't')), EndOfTrack(0)}, {casm});
    };
    const Bytes style = styleWithText(1000 + (5000 - styleWithText(1000).size()));
    ASSERT_EQ(style.size(), 5000u);
    LoadLoaded(style);
    const Bytes sourceChunk = OtsChunkOfSize(1000);
    WriteSource(StyleImage(ShortSongTrack(), {SmallCasm(), sourceChunk}));

    EXPECT_EQ(AddOTS(m, ui), AddOtsOutcome::Added);
    ASSERT_EQ(m.image.FileImage.size(), 6000);
    EXPECT_EQ(m.style.OtsStart, 5000);
    EXPECT_EQ(m.style.OtsEnd, 5999);
    EXPECT_EQ(Slice(m.image.FileImage.bytes(), 0, 5000), style);
    EXPECT_EQ(Slice(m.image.FileImage.bytes(), 5000, 1000), sourceChunk);
    EXPECT_TRUE(m.EditFlags[kFlagAddedOts]);
    EXPECT_EQ(m.image.TrackLength, SongTrackLengthOf(style));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AddOtsTest, ReplacesTheStylesOwnSettingsAndMusicFinderRecords) {
    const Bytes songAndCasm = StyleImage(ShortSongTrack(), {SmallCasm()});
    LoadLoaded(Concat({songAndCasm, SmallOts("OTSc"), MusicFinderChunk({Fnrp({.title = "Song"})})}));
    const Bytes sourceChunk = OtsChunkOfSize(300);
    WriteSource(StyleImage(ShortSongTrack(), {SmallCasm(), sourceChunk, MusicFinderChunk({Fnrp({.title = "X"})})}));

    EXPECT_EQ(AddOTS(m, ui), AddOtsOutcome::Added);
    EXPECT_EQ(m.image.FileImage.bytes(), Concat({songAndCasm, sourceChunk}));
    EXPECT_EQ(m.style.OtsStart, static_cast<int32_t>(songAndCasm.size()));
    // HasOTS on the result finds the same chunk.
    HasOTS(m, ui);
    EXPECT_EQ(m.style.OtsStart, static_cast<int32_t>(songAndCasm.size()));
    EXPECT_EQ(m.style.OtsEnd, m.image.FileImage.size() - 1);
}

TEST_F(AddOtsTest, TakesTheChunkFromTheStylesOwnFile) {
    const Bytes songAndCasm = StyleImage(ShortSongTrack(), {SmallCasm()});
    const Bytes own = Concat({songAndCasm, SmallOts(), MusicFinderChunk({Fnrp({.title = "Song"})})});
    LoadLoaded(own);
    WriteSource(own);
    EXPECT_EQ(AddOTS(m, ui), AddOtsOutcome::Added);
    EXPECT_EQ(m.image.FileImage.bytes(), Concat({songAndCasm, SmallOts()}));
}

TEST_F(AddOtsTest, CutsAtTheDeclaredEndOfADamagedCasm) {
    // The walk stops at bytes that are no sub-chunk, well before the CASM's
    // end; the CASM chunk must still be kept whole.
    const Bytes casm = Casm({Cseg({Sdec("Main A"), Ctab({.source = 1}), Chunk(std::string("\x01\x02\x03\x04", 4), Bytes(20, 0)),
                                   Ctab({.source = 2})})});
    const Bytes songAndCasm = StyleImage(ShortSongTrack(), {casm});
    LoadLoaded(Concat({songAndCasm, SmallOts()}));
    const Bytes sourceChunk = OtsChunkOfSize(200);
    WriteSource(StyleImage(ShortSongTrack(), {SmallCasm(), sourceChunk}));
    EXPECT_EQ(AddOTS(m, ui), AddOtsOutcome::Added);
    EXPECT_TRUE(m.style.CasmLengthProblem);
    EXPECT_EQ(m.image.FileImage.bytes(), Concat({songAndCasm, sourceChunk}));
    EXPECT_EQ(m.style.OtsStart, static_cast<int32_t>(songAndCasm.size()));
}

// The ways AddOTS refuses, with and without a batch run.
struct RefusalCase {
    const char* name;
    Bytes loaded;
    Bytes source;  // empty: no file
    AddOtsOutcome outcome;
    std::string message;
    bool messageInBatch;
};

class AddOtsRefusal : public AddOtsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AddOtsRefusal, LeavesTheLoadedStyleAsItWas) {
    const auto& c = GetParam();
    for (bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "interactive");
        m.EditFlags = {};
        ui.messages.clear();
        m.player.BatchRunning = batch;
        LoadLoaded(c.loaded);
        const int32_t otsStart = m.style.OtsStart;
        const int32_t otsEnd = m.style.OtsEnd;
        if (c.source.empty()) {
            m.style.OtsSourceFile = folder.file("Missing.sty");
        } else {
            WriteSource(c.source);
        }
        EXPECT_EQ(AddOTS(m, ui), c.outcome);
        ExpectUnchanged(otsStart, otsEnd);
        std::string expected = c.message;
        if (c.outcome == AddOtsOutcome::SourceMissing) expected += m.style.OtsSourceFile;
        if (batch && !c.messageInBatch) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            EXPECT_EQ(ui.messages, std::vector<std::string>{expected});
        }
    }
}

Bytes SourceWithChunkPastItsEnd() {
    Bytes source = StyleImage(ShortSongTrack(), {SmallCasm(), OtsChunkOfSize(100)});
    source.resize(source.size() - 40);
    return source;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddOtsRefusal,
    ::testing::Values(
        RefusalCase{"NoCasm", StyleImage(ShortSongTrack(), {Bytes(60, 0)}), StyleImage(ShortSongTrack(), {SmallCasm(), SmallOts()}),
                    AddOtsOutcome::NoCasm, kNoCasmMessage, false},
        RefusalCase{"SourceMissing", StyleImage(ShortSongTrack(), {SmallCasm(), SmallOts()}), {},
                    AddOtsOutcome::SourceMissing, "Could not find the file", false},
        RefusalCase{"SourceWithoutOts", StyleImage(ShortSongTrack(), {SmallCasm(), SmallOts()}),
                    StyleImage(ShortSongTrack(), {SmallCasm(), Bytes(40, 0)}), AddOtsOutcome::SourceWithoutOts,
                    kNoOtsMessage, false},
        RefusalCase{"SourceChunkPastItsEnd", StyleImage(ShortSongTrack(), {SmallCasm()}), SourceWithChunkPastItsEnd(),
                    AddOtsOutcome::SourceDamaged, kDamagedMessage, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kantibo
