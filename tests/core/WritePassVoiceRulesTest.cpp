/*
 * Checks how the write pass rewrites a voice in a song. Each case builds one channel holding a
 * bank select MSB, a bank select LSB, a program change and one note. It sets the target model,
 * voice mode and Mega Voice option, and may put the voice's code in the target list. It then
 * compares the three rewritten bytes, the channel's recorded program, the drum-channel list, edit
 * flags 12 to 14 and the UI messages with what the case expects. Three further tests cover a pass
 * with no instrument chosen, a program change with no bank select, and how drum channels are
 * listed over repeated passes.
 */
#include <gtest/gtest.h>

#include "core/WritePass.h"
#include "ReadPassFixtures.h"

namespace kantibo {
namespace {

using namespace test;

// One program change after a complete bank select, as the write pass sees
// it in a song, with the bytes it must leave.
struct VoiceCase {
    const char* name;
    const char* model;
    const char* voiceMode;
    // Passed straight to Options::MegaVoices; the cases use 0, 1 and 2.
    int16_t megaVoices;
    int channel;  // 1..16
    int msb, lsb, program;
    bool inTargetList;
    int wantMsb, wantLsb, wantProgram;
    // Can differ from wantProgram: in PsrS900MegaVoiceKeepsItsProgram the byte becomes 16 while
    // the channel keeps 113.
    int wantChannelProgram;
    // One-based numbers of the channels the pass found playing a drum bank, in the order met.
    std::vector<int32_t> wantRhythm;
    std::vector<int> wantFlags;  // among 12, 13 and 14
};

class WritePassVoiceRules : public ::testing::TestWithParam<VoiceCase> {};

std::string Code(int msb, int lsb, int program) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d%03d%03d", msb, lsb, program);
    return buffer;
}

TEST_P(WritePassVoiceRules, LeavesTheBankAndProgramBytesOfTheTarget) {
    const VoiceCase& c = GetParam();
    // The event builders take zero-based channels, while the case and ChannelProgram use 1..16.
    const int ch = c.channel - 1;
    const std::vector<Event> events = {
        Controller(0, ch, 0, c.msb), Controller(0, ch, 32, c.lsb), ProgramChange(0, ch, c.program),
        NoteOn(0, ch, 60, 100),      NoteOff(480, ch, 60),         EndOfTrack(0),
    };
    // Offsets of each event in the image. Plus 2 reaches a controller's value byte and plus 1 a
    // program change's program byte, as the checks below read them.
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    m.catalogue.TargetModel = c.model;
    m.catalogue.VoiceMode = c.voiceMode;
    m.options.MegaVoices = c.megaVoices;
    // Both lists start empty, so only the voice added below can be found in the target list.
    m.catalogue.SourceCollection.emplace();
    m.catalogue.TargetCollection.emplace();
    if (c.inTargetList) m.catalogue.TargetCollection->Add("Target voice", Code(c.msb, c.lsb, c.program));
    LoadImage(m, Song(events));

    // An empty string means the pass reported no error.
    ASSERT_EQ(RunWritePass(m, ui), "");
    const ByteImage& image = m.image.FileImage;
    EXPECT_EQ(image.at(at[0] + 2), c.wantMsb);
    EXPECT_EQ(image.at(at[1] + 2), c.wantLsb);
    EXPECT_EQ(image.at(at[2] + 1), c.wantProgram);
    // Indexed by the one-based channel, unlike the events.
    EXPECT_EQ(m.voice.ChannelProgram[static_cast<size_t>(c.channel)], c.wantChannelProgram);
    EXPECT_EQ(m.voice.RhythmChannels, c.wantRhythm);
    // Flags not listed in wantFlags must be false, so a case with {} asserts that none of the
    // three is set.
    for (int flag : {12, 13, 14}) {
        const bool wanted = std::find(c.wantFlags.begin(), c.wantFlags.end(), flag) != c.wantFlags.end();
        EXPECT_EQ(m.EditFlags[static_cast<size_t>(flag)], wanted) << "EditFlags " << flag;
    }
    // The image starts with the header's "M"; if a bank byte were written at offset 0 it would
    // show here.
    EXPECT_EQ(image.at(0), 'M');
    // None of these cases may raise a message.
    EXPECT_TRUE(ui.messages.empty());
}

// ProcessPanel runs with empty voice lists here: in "Panel+XG" a voice in
// the target list stays, any other goes to bank 0/0.
INSTANTIATE_TEST_SUITE_P(
    ByModelGroupAndMode, WritePassVoiceRules,
    ::testing::Values(
        // Panel modes, TYROS, PSR-3000, PSR-S900 and TYROS2.
        VoiceCase{"MegaGroupKitNotInList", "TYROS", "Panel+XG", 0, 2, 127, 0, 25, false, 127, 0, 0, 0, {2}, {}},
        VoiceCase{"MegaGroupKitInList", "TYROS", "Panel+XG", 0, 2, 127, 0, 25, true, 127, 0, 25, 25, {2}, {}},
        VoiceCase{"MegaGroupSfxKitNotInList", "PSR-3000", "Panel", 0, 2, 126, 5, 40, false, 126, 0, 0, 0, {}, {}},
        VoiceCase{"MegaGroupMegaVoice", "TYROS", "Panel+XG", 0, 1, 8, 32, 112, false, 0, 112, 6, 6, {}, {}},
        VoiceCase{"PsrS900MegaVoiceKeepsItsProgram", "PSR-S900", "Panel", 0, 1, 8, 32, 113, false, 0, 117, 16, 113, {}, {}},
        VoiceCase{"Tyros2KeepsMegaVoice", "TYROS2", "Panel", 1, 1, 8, 32, 112, false, 8, 32, 112, 112, {}, {}},
        VoiceCase{"TableP0PanelPiano", "TYROS", "Panel+XG", 0, 1, 0, 112, 0, false, 0, 113, 0, 0, {}, {}},
        VoiceCase{"TableP0Guitar", "TYROS", "Panel+XG", 0, 1, 0, 113, 24, false, 0, 116, 24, 24, {}, {}},
        VoiceCase{"TableP0TyrosKeeps116026", "TYROS", "Panel+XG", 0, 1, 0, 116, 26, false, 0, 116, 26, 26, {}, {}},
        VoiceCase{"TableP0Psr3000Moves116026", "PSR-3000", "Panel+XG", 0, 1, 0, 116, 26, false, 0, 115, 26, 26, {}, {}},
        VoiceCase{"TableP0Tyros2Maps116026", "TYROS2", "Panel+XG", 0, 1, 0, 116, 26, false, 0, 0, 26, 26, {}, {}},
        VoiceCase{"TableP1ToMegaVoice", "TYROS2", "Panel", 1, 1, 0, 0, 25, false, 8, 0, 1, 1, {}, {13}},
        VoiceCase{"TableP1ToMegaVoiceLsb1", "TYROS", "Panel", 1, 1, 0, 113, 25, false, 8, 1, 2, 2, {}, {13}},
        VoiceCase{"TableP1StaysStandard", "TYROS", "Panel", 1, 1, 0, 112, 24, false, 0, 115, 24, 24, {}, {}},
        VoiceCase{"MegaVoiceOptionUnknown", "TYROS", "Panel", 2, 1, 0, 0, 25, false, 0, 0, 25, 25, {}, {}},
        // Panel modes, the older keyboards.
        VoiceCase{"OlderKit85", "PSR-2000", "Panel+XG", 0, 2, 127, 0, 85, false, 127, 0, 40, 40, {2}, {}},
        VoiceCase{"OlderKitNotInList", "PSR-2000", "Panel+XG", 0, 2, 127, 3, 25, false, 127, 0, 0, 0, {2}, {}},
        VoiceCase{"OlderLatinKit", "PSR-2000", "Panel+XG", 0, 2, 126, 0, 40, false, 127, 0, 0, 0, {}, {}},
        VoiceCase{"OlderSfxKit", "PSR-2000", "Panel+XG", 0, 2, 126, 0, 41, false, 126, 0, 0, 0, {}, {}},
        VoiceCase{"OlderMegaVoice", "PSR-2000", "Panel", 0, 1, 8, 35, 64, false, 0, 115, 56, 56, {}, {14}},
        VoiceCase{"OlderVoice113097", "PSR-2000", "Panel+XG", 0, 1, 0, 113, 97, false, 0, 112, 95, 95, {}, {}},
        VoiceCase{"OlderBank120", "PSR-2000", "Panel+XG", 0, 1, 120, 0, 5, false, 127, 0, 5, 5, {}, {}},
        VoiceCase{"Psr1500KeepsBank120", "PSR-1500", "Panel+XG", 0, 1, 120, 0, 5, false, 0, 0, 5, 5, {}, {}},
        VoiceCase{"OlderBank121", "PSR-2000", "Panel+XG", 0, 1, 121, 0, 5, false, 0, 112, 5, 5, {}, {}},
        VoiceCase{"OlderOtherBank", "PSR-2000", "Panel+XG", 0, 1, 3, 0, 5, false, 0, 112, 5, 5, {}, {}},
        // Panel modes, the sound cards: the final Panel rule only.
        VoiceCase{"SoundCardKit", "XG Sound Card", "Panel", 0, 2, 127, 3, 25, false, 127, 3, 25, 25, {}, {}},
        VoiceCase{"SoundCardOtherBank", "XG Sound Card", "Panel", 0, 1, 3, 0, 5, false, 0, 112, 5, 5, {}, {}},
        // "XG".
        VoiceCase{"XgVariationNotInList", "TYROS", "XG", 0, 1, 0, 5, 10, false, 0, 0, 10, 10, {}, {}},
        VoiceCase{"XgVariationInList", "TYROS", "XG", 0, 1, 0, 5, 10, true, 0, 5, 10, 10, {}, {}},
        VoiceCase{"XgLsb102", "TYROS", "XG", 0, 1, 0, 102, 10, false, 0, 102, 10, 10, {}, {}},
        VoiceCase{"XgLsb103", "TYROS", "XG", 0, 1, 0, 103, 10, true, 0, 0, 10, 10, {}, {}},
        VoiceCase{"XgMegaVoice", "PSR-2000", "XG", 0, 1, 8, 34, 48, false, 0, 44, 44, 48, {}, {14}},
        VoiceCase{"XgUnlistedMegaVoice", "TYROS", "XG", 0, 1, 8, 0, 100, false, 8, 0, 100, 100, {}, {14}},
        VoiceCase{"XgLatinKit", "XG Sound Card", "XG", 0, 2, 126, 0, 43, false, 127, 0, 0, 0, {}, {}},
        VoiceCase{"XgKit", "TYROS", "XG", 0, 2, 127, 0, 25, false, 127, 0, 0, 0, {2}, {}},
        VoiceCase{"XgOnGmCardFinalRuleOnly", "GM Sound Card", "XG", 0, 1, 0, 5, 10, false, 0, 5, 10, 10, {}, {}},
        VoiceCase{"XgOnGmCardOtherBank", "GM Sound Card", "XG", 0, 1, 3, 0, 5, false, 0, 0, 5, 5, {}, {}},
        VoiceCase{"XgOnGmCardMegaVoice", "GM Sound Card", "XG", 0, 1, 8, 32, 112, false, 8, 32, 112, 112, {}, {}},
        // "GM".
        VoiceCase{"GmKit", "TYROS", "GM", 0, 2, 126, 0, 40, true, 127, 0, 0, 0, {2}, {}},
        VoiceCase{"GmSfxVoice", "GM Sound Card", "GM", 0, 1, 64, 0, 100, false, 0, 0, 115, 115, {}, {}},
        VoiceCase{"GmMegaVoice", "PSR-2000", "GM", 0, 1, 8, 0, 19, false, 0, 0, 35, 35, {}, {14}},
        VoiceCase{"GmOtherBank", "GM Sound Card", "GM", 0, 1, 0, 5, 10, true, 0, 0, 10, 10, {}, {}},
        // The fifth mode converts nothing, not even the drum channel.
        VoiceCase{"UnchangedMegaVoice", "TYROS", "Unchanged", 0, 1, 8, 32, 112, false, 8, 32, 112, 112, {}, {}},
        VoiceCase{"IgnoreDrumChannel", "PSR-2000", "Ignore", 0, 10, 0, 3, 5, false, 0, 3, 5, 5, {}, {}},
        // A song's channel 10 plays the drum bank 127/0.
        VoiceCase{"SongDrumChannel", "TYROS", "Panel+XG", 0, 10, 0, 0, 0, true, 127, 0, 0, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With false as the third argument, the pass shows one message, leaves every byte of the image
// alone, adds no rows and sets no conversion flag, even though model and mode are filled in.
TEST(WritePass, WithoutAModelTheMessageIsShownOnceAndNothingChanges) {
    const std::vector<Event> events = {Controller(0, 0, 0, 8), Controller(0, 0, 32, 0), ProgramChange(0, 0, 1),
                                       NoteOn(0, 0, 60, 100), EndOfTrack(0)};
    KantiboModule1 m;
    ReadPassUi ui;
    m.catalogue.TargetModel = "PSR-2000";
    m.catalogue.VoiceMode = "GM";
    LoadImage(m, Song(events));
    // A copy of the image, so the whole image can be compared after the pass.
    const ByteImage before = m.image.FileImage;

    ASSERT_EQ(RunWritePass(m, ui, false), "");
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Please select an instrument first"}));
    EXPECT_EQ(m.image.FileImage, before);
    EXPECT_TRUE(ui.rows.empty());
    EXPECT_FALSE(m.EditFlags[kFlagConvertedFromMegaVoices]);
}

// A program change whose channel never had a bank select has nowhere to
// put a bank: only its program byte may change, and the header's first
// byte stays "M" throughout.
TEST(WritePass, AProgramChangeWithoutBankSelectWritesNoBank) {
    // Channel 2 gets a program change but no bank select at all.
    const std::vector<Event> events = {ProgramChange(0, 1, 25), NoteOn(0, 1, 60, 100), EndOfTrack(0)};
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    m.catalogue.TargetModel = "TYROS2";
    m.catalogue.VoiceMode = "Panel";
    m.options.MegaVoices = 1;
    LoadImage(m, Song(events));
    const ByteImage before = m.image.FileImage;

    ASSERT_EQ(RunWritePass(m, ui), "");
    // Comparing the whole image proves that no other byte moved.
    ByteImage expected = before;
    expected.set(at[0] + 1, 1);  // "000000025" becomes 8/0/1: the program alone lands
    EXPECT_EQ(m.image.FileImage, expected);
    EXPECT_FALSE(m.EditFlags[kFlagConvertedToMegaVoices]);  // no MSB byte holds 8
}

// Channel 4 and channel 2 each get drum bank 127/0. The later program change on channel 4, with
// its bank still 127/0, adds it again, giving 4, 2, 4.
TEST(WritePass, ListsDrumChannelsInTrackOrderWithRepeats) {
    const std::vector<Event> events = {
        Controller(0, 3, 0, 127), Controller(0, 3, 32, 0), ProgramChange(0, 3, 0),
        Controller(0, 1, 0, 127), Controller(0, 1, 32, 0), ProgramChange(0, 1, 0),
        ProgramChange(480, 3, 8), EndOfTrack(0),
    };
    KantiboModule1 m;
    ReadPassUi ui;
    m.catalogue.TargetModel = "PSR-2000";
    m.catalogue.VoiceMode = "Panel+XG";
    LoadImage(m, Song(events));
    ASSERT_EQ(RunWritePass(m, ui), "");
    EXPECT_EQ(m.voice.RhythmChannels, (std::vector<int32_t>{4, 2, 4}));

    // A later pass starts a fresh list.
    ASSERT_EQ(RunWritePass(m, ui), "");
    // Still 3 rather than 6, so each pass clears the list before filling it.
    EXPECT_EQ(m.voice.RhythmChannels.size(), 3u);
}

}  // namespace
}  // namespace kantibo
