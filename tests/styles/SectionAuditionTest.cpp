/*
 * Tests the section audition. PartSwitches turns the mute and solo checks into one on/off value
 * per style part. playSingleSection cuts the chosen section into kSectionAuditionFile in the given
 * folder and drives the player. CutSection builds the track image that the file holds. The fixture
 * loads SectionStyleImage for TYROS2, and each test compares the written file with an expected
 * image or inspects the player's log.
 */
#include <gtest/gtest.h>

#include "StyleFixture.h"
#include "foundation/FileIo.h"
#include "foundation/RuntimeError.h"
#include "styles/SectionAudition.h"
#include "support/FakePlayer.h"
#include "support/RecordingUiPort.h"
#include "support/SectionStyle.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using namespace test;

// These index the PartChecks arrays and the PartSwitches result.
constexpr size_t kSubRhythm = 0;
constexpr size_t kBass = 2;
constexpr size_t kChord1 = 3;
constexpr size_t kPad = 5;

PartChecks Muted(std::initializer_list<size_t> parts) {
    PartChecks checks;
    for (size_t part : parts) checks.mute[part] = true;
    return checks;
}

// The muted parts are checked first, so a test can show solo winning over mute.
PartChecks Soloed(std::initializer_list<size_t> parts, std::initializer_list<size_t> muted = {}) {
    PartChecks checks = Muted(muted);
    for (size_t part : parts) checks.solo[part] = true;
    return checks;
}

TEST(PartSwitchesTest, SoloOverridesMute) {
    const std::array<int, kStyleParts> all{1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(PartSwitches(PartChecks{}), all);
    EXPECT_EQ(PartSwitches(Muted({kBass})), (std::array<int, kStyleParts>{1, 1, 0, 1, 1, 1, 1, 1}));
    // Soloing the pad turns it on despite its mute and turns every other part off, the bass
    // included.
    EXPECT_EQ(PartSwitches(Soloed({kPad}, {kPad, kBass})), (std::array<int, kStyleParts>{0, 0, 0, 0, 0, 1, 0, 0}));
}

// The Main B audition of SectionStyleImage, velocities by part: what stays,
// in file order, with running status written out, the drums on channel 10
// and the set-up part's program change kept.
Bytes ExpectedMainB(int bass, int subRhythm, int rhythm, int chord) {
    // Each argument is 0 or 1 and scales a part's velocities, so a muted part keeps its notes at
    // velocity 0; the kSwitchingSource note follows the bass, the part that source plays in Main
    // B.
    return StyleImage({Marker(0, "SFF1"), ProgramChange(0, kBassSource, 33), Tempo(0, 500000), Marker(0, "Main A"),
                       Marker(0, "Main B"), NoteOn(0, kBassSource, 43, 90 * bass), NoteOn(0, kBassSource, 45, 80 * bass),
                       NoteOn(0, 9, 37, 100 * subRhythm), NoteOn(0, 9, 36, 110 * rhythm),
                       NoteOn(0, kChordSource, 64, 70 * chord), NoteOn(0, kSwitchingSource, 48, 60 * bass),
                       NoteOff(16384, kBassSource, 43), MetaText(0, 0x01, std::string(200, 'x')),
                       Marker(0, "Ending A"), EndOfTrack(0)},
                      {});
}

class SectionAuditionTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadStyle(m, SectionStyleImage());
        m.catalogue.TargetModel = "TYROS2";
    }
    // Plays the section into the temporary folder and returns the file it wrote, which the tests
    // compare.
    Bytes Play(const std::string& section, const PartChecks& checks) {
        playSingleSection(m, ui, player, folder.path(), section, checks);
        return ReadWholeFile(folder.file(kSectionAuditionFile));
    }

    KantiboModule1 m;
    RecordingUiPort ui;
    FakePlayer player;
    TempFolder folder;
};

TEST_F(SectionAuditionTest, MainBWithTheBassMutedKeepsOnlyMainBNotesAndSilencesTheBass) {
    const Bytes audition = Play("Main B", Muted({kBass}));
    EXPECT_EQ(audition, ExpectedMainB(0, 1, 1, 1));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SectionAuditionTest, PartsAreRoutedByTheChosenSectionNotByTheLastOne) {
    // Source 12 is the bass in Main B but the pad in Ending A, the last
    // section of the track: muting the pad must leave it sounding.
    EXPECT_EQ(Play("Main B", Muted({kPad})), ExpectedMainB(1, 1, 1, 1));
}

TEST_F(SectionAuditionTest, TheSubRhythmIsMutedApartFromTheRhythmThoughBothPlayOnChannel10) {
    EXPECT_EQ(Play("Main B", Muted({kSubRhythm})), ExpectedMainB(1, 0, 1, 1));
}

TEST_F(SectionAuditionTest, ASoloedPartIsTheOnlyOneThatSounds) {
    EXPECT_EQ(Play("Main B", Soloed({kChord1}, {kChord1})), ExpectedMainB(0, 0, 0, 1));
}

TEST_F(SectionAuditionTest, TheTrackLengthMatchesAndTheFileEndsWithEndOfTrack) {
    const Bytes audition = Play("Ending A", PartChecks{});
    ASSERT_GE(audition.size(), 25u);
    // Bytes 18 to 21 are the big-endian MTrk length after the 14-byte MThd and the 4-byte tag; it
    // must count every byte after the 22 header bytes.
    const uint32_t length = (uint32_t{audition[18]} << 24) | (uint32_t{audition[19]} << 16) |
                            (uint32_t{audition[20]} << 8) | uint32_t{audition[21]};
    EXPECT_EQ(length, audition.size() - 22);
    EXPECT_EQ(Slice(audition, static_cast<int64_t>(audition.size()) - 3, 3), (Bytes{0xFF, 0x2F, 0x00}));
}

TEST_F(SectionAuditionTest, PlaysWithWaitAndNotifiesOnlyAfterEndingB) {
    Play("Main B", PartChecks{});
    // The player is closed before the new file is opened, and Wait=1 is set before open and before
    // play.
    EXPECT_EQ(player.log, (std::vector<std::string>{"Notify=0", "close", "Notify=0", "Wait=1", "open", "Notify=0",
                                                    "Wait=1", "play"}));
    EXPECT_EQ(player.fileName, folder.file(kSectionAuditionFile));
    player.log.clear();
    Play("Ending B", PartChecks{});
    // The Notify set after opening is the one that turns to 1 for Ending B.
    EXPECT_EQ(player.log.at(5), "Notify=1");
}

TEST_F(SectionAuditionTest, ADamagedTrackIsReportedAndTheAuditionStillEndsCleanly) {
    Bytes image = SectionStyleImage();
    image.resize(60);  // the track is cut in the middle of an event
    LoadStyle(m, image);
    const Bytes audition = Play("Main A", PartChecks{});
    // Exactly one message reports the cut track, and the written file is still closed with End of
    // Track.
    EXPECT_EQ(ui.messages.size(), 1u);
    ASSERT_GE(audition.size(), 25u);
    EXPECT_EQ(Slice(audition, static_cast<int64_t>(audition.size()) - 3, 3), (Bytes{0xFF, 0x2F, 0x00}));
}

TEST(CutSectionTest, AnEventRunningPastTheImageRaisesSubscriptOutOfRange) {
    Bytes copy = StyleImage({MetaText(0, 0x01, "long text"), EndOfTrack(0)}, {});
    // Cutting the image to 30 bytes leaves the meta text's length pointing beyond the image.
    copy.resize(30);
    // Zeroed destinations, one per CASM slot.
    std::array<int32_t, kCasmSlots> destinations{};
    try {
        CutSection(ByteImage(copy), ByteImage(copy), destinations, "Main A", {1, 1, 1, 1, 1, 1, 1, 1});
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), kErrSubscript);
    }
}

TEST(CutSectionTest, ALongDeltaIsWrittenInThreeBytes) {
    const Bytes copy = StyleImage({NoteOn(16384, 0, 60, 100), EndOfTrack(0)}, {});
    std::array<int32_t, kCasmSlots> destinations{};
    const ByteImage cut = CutSection(ByteImage(copy), ByteImage(copy), destinations, "Main A", {1, 1, 1, 1, 1, 1, 1, 1});
    // 16384 is 2^14, so the variable-length delta needs three bytes, 0x81 0x80 0x00, right after
    // the 22 header bytes.
    EXPECT_EQ(Slice(cut.bytes(), 22, 3), (Bytes{0x81, 0x80, 0x00}));
}

TEST(CutSectionTest, ACopyWithoutEndOfTrackIsClosedWithOne) {
    Bytes copy = StyleImage({NoteOn(0, 0, 60, 100), NoteOff(10, 0, 60)}, {});
    std::array<int32_t, kCasmSlots> destinations{};
    // With an empty section name, the cut equals the copied events followed by one End of Track.
    const ByteImage cut = CutSection(ByteImage(copy), ByteImage(copy), destinations, "", {1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(cut.bytes(), StyleImage({NoteOn(0, 0, 60, 100), NoteOff(10, 0, 60), EndOfTrack(0)}, {}));
}

}  // namespace
}  // namespace kantibo
