/*
 * Checks the generated default one-touch-settings style in four ways. The data file shipped in the
 * source tree must match DefaultOtsStyleBytes byte for byte. The style must load with its CASM
 * routing each channel to itself and its OTSc chunk directly after the CASM. Its voices must
 * convert for a target model, and a batch run must append its OTSc chunk to a style that has none.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "StyleFixture.h"
#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "styles/AddOneTouchSettings.h"
#include "styles/CasmSectionReader.h"
#include "styles/OneTouchSettingsChunk.h"
#include "styles/OtsVoiceConversion.h"
#include "styles/StylePlaybackCopy.h"
#include "support/DefaultOtsStyle.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

using namespace test;

// The data folder of the source tree: KANTIBO_TEST_DATA, or found from this file's place.
std::string ShippedPath() {
    // A non-empty KANTIBO_TEST_DATA wins. Otherwise the path is built from this source file's
    // folder, so it resolves only where the source tree is present.
    if (const char* data = std::getenv("KANTIBO_TEST_DATA"); data && *data) return JoinPath(data, "DefaultOts.sty");
    return JoinPath(FolderOf(__FILE__), "../../data/DefaultOts.sty");
}

TEST(DefaultOtsStyle, ShippedFileIsWhatTheGeneratorWrites) {
    const Bytes generated = DefaultOtsStyleBytes();
    // Setting KANTIBO_WRITE_DATA to exactly 1 rewrites the shipped file first, after which the
    // comparison below passes by construction.
    if (const char* write = std::getenv("KANTIBO_WRITE_DATA"); write && std::string(write) == "1") {
        WriteFileAtomically(ShippedPath(), generated);
    }
    EXPECT_EQ(ReadWholeFile(ShippedPath()), generated);
}

TEST(DefaultOtsStyle, IsAStyleWithFourOneTouchSettings) {
    KantiboModule1 m;
    RecordingUiPort ui;
    const Bytes bytes = DefaultOtsStyleBytes();
    LoadStyle(m, bytes);
    HasOTS(m, ui);
    EXPECT_EQ(m.style.OtsStart, OffsetOf(bytes, "OTSc"));
    // OtsEnd is the index of the last byte, not one past it. CasmEnd == OtsStart below means the
    // CASM ends exactly where the OTSc chunk begins.
    EXPECT_EQ(m.style.OtsEnd, static_cast<int32_t>(bytes.size()) - 1);

    EXPECT_EQ(GetChannels(m, "Main A"), kSectionFound);
    EXPECT_FALSE(m.style.CasmLengthProblem);
    EXPECT_EQ(m.style.CasmEnd, m.style.OtsStart);
    // Entry k holds destination plus one for source k - 1, so a value of k for each of 9..16 means
    // each of those sources routes to itself.
    for (size_t k = 9; k <= 16; ++k) EXPECT_EQ(m.style.CasmDestChannel[k], static_cast<int>(k)) << k;

    MakeStylePlaybackCopy(m, ui);
    // The playback copy holds only the bytes before the CASM.
    EXPECT_EQ(m.image.ScratchImage.size(), OffsetOf(bytes, "CASM"));

    m.catalogue.TargetModel = "PSR-2000";
    m.catalogue.TargetCollection.emplace();
    ProcessOTS(m, ui);
    EXPECT_EQ(m.catalogue.OtsVoices[0], "001000113000");  // the grand piano moves to bank 113
    EXPECT_EQ(m.catalogue.OtsVoices[14], "003000000057");
    EXPECT_EQ(m.catalogue.OtsVoices[15], "004000113000");
    EXPECT_TRUE(m.catalogue.OtsVoices[16].empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST(DefaultOtsStyle, GivesAStyleWithoutSettingsItsOwnDuringABatchRun) {
    KantiboModule1 m;
    RecordingUiPort ui;
    const Bytes style = StyleImage(ShortSongTrack(), {SmallCasm()});
    LoadStyle(m, style);
    m.player.BatchRunning = true;
    m.style.OtsSourceFile = ShippedPath();
    EXPECT_EQ(AddOTS(m, ui), AddOtsOutcome::Added);
    const Bytes shipped = DefaultOtsStyleBytes();
    const auto chunk = OffsetOf(shipped, "OTSc");
    // The appended bytes run from the shipped file's OTSc tag to its end.
    EXPECT_EQ(m.image.FileImage.bytes(), Concat({style, Slice(shipped, chunk, static_cast<int64_t>(shipped.size()) - chunk)}));
    EXPECT_TRUE(m.EditFlags[kFlagAddedOts]);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace kantibo
