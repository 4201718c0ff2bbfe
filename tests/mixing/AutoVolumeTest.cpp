#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mixing/AutoVolume.h"
#include "mixing/MixingFixtures.h"
#include "mixing/VolumeRating.h"

namespace kantibo::test {
namespace {

using ::testing::ElementsAre;

// A song whose channels (0-based) play one note after the given volume
// events (controller 7 unless given as 39).
struct ChannelVolumes {
    int channel;
    std::vector<int> values;
    int controller = 7;
};

void LoadVolumes(KantiboModule1& m, UiPort& ui, const std::vector<ChannelVolumes>& channels) {
    std::vector<Event> events;
    for (const auto& c : channels) {
        for (int value : c.values) events.push_back(Controller(0, c.channel, c.controller, value));
        events.push_back(NoteOn(0, c.channel, 60, 100));
    }
    events.push_back(EndOfTrack(480));
    LoadSong(m, ui, events);
}

// The volume data bytes in the image, in table order, for a channel 1..16.
std::vector<int> ImageVolumes(const KantiboModule1& m, int channel) {
    std::vector<int> values;
    for (int32_t offset : m.tables.Vol.Offset[static_cast<size_t>(channel)])
        values.push_back(m.image.FileImage.at(offset));
    return values;
}

class AutoVolume : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultVolumeOptions(m); }
    KantiboModule1 m;
    RatingUi ui;
};

TEST_F(AutoVolume, ScalesToTheTargetKeepingProportionsAndRates) {
    LoadVolumes(m, ui, {{0, {50, 100}}, {1, {80}}});

    ASSERT_TRUE(autoSetVol(m, ui));

    // Mean of the loudest 100 and 80 is 90; factor 70/90, rounded down.
    EXPECT_THAT(m.tables.Vol.Value[1], ElementsAre(38, 77));
    EXPECT_THAT(m.tables.Vol.Value[2], ElementsAre(62));
    EXPECT_EQ(ImageVolumes(m, 1), (std::vector<int>{38, 77}));
    EXPECT_EQ(ImageVolumes(m, 2), (std::vector<int>{62}));
    EXPECT_TRUE(m.EditFlags[kFlagChangedVolume]);
    EXPECT_EQ(m.player.AutoSetValue, 70);
    // The new loudest 77 and 62 average 69.5, rated as 69.
    EXPECT_EQ(ui.volStatus, " Vol 69= OK");
    EXPECT_EQ(ui.warning, "");
    EXPECT_EQ(ui.indicator, 69);
    EXPECT_EQ(ui.picture, kVolumeNormalPicture);
}

TEST_F(AutoVolume, StyleUsesTheStyleTarget) {
    const Bytes style = StyleImage({Controller(0, 0, 7, 120), NoteOn(0, 0, 60, 100), EndOfTrack(480)},
                                   {Casm({Cseg({Sdec("Main A"), Ctab({})})})});
    LoadAndRead(m, ui, style, true);

    ASSERT_TRUE(autoSetVol(m, ui));

    EXPECT_THAT(m.tables.Vol.Value[1], ElementsAre(60));
    EXPECT_EQ(m.player.AutoSetValue, 60);
}

TEST_F(AutoVolume, FileWithoutVolumeEventsChangesNothing) {
    LoadSong(m, ui, {NoteOn(0, 0, 60, 100), EndOfTrack(480)});
    const ByteImage before = m.image.FileImage;

    ASSERT_TRUE(autoSetVol(m, ui));

    EXPECT_EQ(m.image.FileImage, before);
    EXPECT_FALSE(m.EditFlags[kFlagChangedVolume]);
    EXPECT_EQ(ui.volStatus, "NoVolCmds");
    EXPECT_FALSE(ui.indicator.has_value());
    EXPECT_FALSE(ui.warning.has_value());
    EXPECT_FALSE(ui.picture.has_value());
}

TEST_F(AutoVolume, WithNoChannelCountingTheFactorIsTheTarget) {
    LoadVolumes(m, ui, {{0, {1, 0}}});

    ASSERT_TRUE(autoSetVol(m, ui));

    EXPECT_THAT(m.tables.Vol.Value[1], ElementsAre(70, 1));
    EXPECT_EQ(ImageVolumes(m, 1), (std::vector<int>{70, 1}));
}

TEST_F(AutoVolume, ClampsToOneAndOneHundredTwentySeven) {
    // Loudest 20 and 2: mean 11, factor 70/11.
    LoadVolumes(m, ui, {{0, {20, 1}}, {1, {2}}});

    ASSERT_TRUE(autoSetVol(m, ui));

    EXPECT_THAT(m.tables.Vol.Value[1], ElementsAre(127, 6));
    EXPECT_THAT(m.tables.Vol.Value[2], ElementsAre(12));
}

TEST_F(AutoVolume, ChangesOfTwoRewriteTheBytesButSetNoFlag) {
    LoadVolumes(m, ui, {{0, {72}}, {3, {72}}});

    ASSERT_TRUE(autoSetVol(m, ui));

    EXPECT_EQ(ImageVolumes(m, 1), (std::vector<int>{70}));
    EXPECT_EQ(ImageVolumes(m, 4), (std::vector<int>{70}));
    EXPECT_FALSE(m.EditFlags[kFlagChangedVolume]);
}

TEST_F(AutoVolume, FineVolumeEventsAreScaledLikeCoarseOnes) {
    LoadVolumes(m, ui, {{0, {100}}, {0, {100}, 39}});

    ASSERT_TRUE(autoSetVol(m, ui));

    EXPECT_EQ(ImageVolumes(m, 1), (std::vector<int>{70, 70}));
}

TEST_F(AutoVolume, DrumMixUsesTheRunningMeanOfTheDrumChannels) {
    LoadVolumes(m, ui, {{0, {50}}, {9, {100}}, {15, {60}}});
    m.voice.RhythmChannels = {16, 10, 16};

    ASSERT_TRUE(autoMix(m, ui));

    // Channel 10 first: 85/100. Channel 16: 85 over the mean of 100 and 60.
    EXPECT_THAT(m.tables.Vol.Value[10], ElementsAre(85));
    EXPECT_THAT(m.tables.Vol.Value[16], ElementsAre(63));
    EXPECT_THAT(m.tables.Vol.Value[1], ElementsAre(50));
    EXPECT_TRUE(m.EditFlags[kFlagAdjustedDrumMix]);
    EXPECT_EQ(m.player.AutoSetValue, 85);
}

TEST_F(AutoVolume, DrumChannelListedTwiceIsScaledOnce) {
    LoadVolumes(m, ui, {{9, {100}}});
    m.voice.RhythmChannels = {10, 10};

    ASSERT_TRUE(autoMix(m, ui));

    EXPECT_THAT(m.tables.Vol.Value[10], ElementsAre(85));
}

TEST_F(AutoVolume, DrumChannelsBeforeAnyRealVolumeEndUpAtOne) {
    LoadVolumes(m, ui, {{8, {1}}, {9, {100}}});
    m.voice.RhythmChannels = {9, 10};

    ASSERT_TRUE(autoMix(m, ui));

    EXPECT_THAT(m.tables.Vol.Value[9], ElementsAre(1));
    EXPECT_THAT(m.tables.Vol.Value[10], ElementsAre(85));
}

TEST_F(AutoVolume, DrumListEndsAtItsFirstZero) {
    LoadVolumes(m, ui, {{9, {100}}});
    m.voice.RhythmChannels = {0, 10};

    ASSERT_TRUE(autoMix(m, ui));

    EXPECT_THAT(m.tables.Vol.Value[10], ElementsAre(100));
    EXPECT_FALSE(m.EditFlags[kFlagAdjustedDrumMix]);
}

struct RatingCase {
    const char* name;
    int loudest;
    const char* status;
    const char* warning;
    int picture;
};

class VolumeRating : public ::testing::TestWithParam<RatingCase> {};

TEST_P(VolumeRating, RatesTheAverageAgainstTheBand) {
    const RatingCase& c = GetParam();
    KantiboModule1 m;
    RatingUi ui;
    SetDefaultVolumeOptions(m);
    LoadVolumes(m, ui, {{0, {c.loudest}}});

    EXPECT_EQ(TestVolumeLevels(m, ui), c.loudest);
    EXPECT_EQ(ui.volStatus, c.status);
    EXPECT_EQ(ui.warning, c.warning);
    EXPECT_EQ(ui.picture, c.picture);
    EXPECT_EQ(ui.indicator, c.loudest);
}

// Song band 55..85.
INSTANTIATE_TEST_SUITE_P(Cases, VolumeRating,
                         ::testing::Values(RatingCase{"High", 86, " Vol 86= Hi", "Midi Volume Above Normal", 37},
                                           RatingCase{"TopOfBand", 85, " Vol 85= OK", "", 36},
                                           RatingCase{"BottomOfBand", 55, " Vol 55= OK", "", 36},
                                           RatingCase{"Low", 54, " Vol 54= Low", "Midi Volume Below Normal", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VolumeBand, LowBelowZeroBecomesOneAndHighStopsAt127) {
    Options options;
    options.MidiVol = 10;
    options.MidiVariation = 15;
    options.StyleVol = 120;
    options.StyleVariation = 10;
    EXPECT_EQ(AcceptedVolumeBand(options, false).low, 1);
    EXPECT_EQ(AcceptedVolumeBand(options, false).high, 25);
    EXPECT_EQ(AcceptedVolumeBand(options, true).low, 110);
    EXPECT_EQ(AcceptedVolumeBand(options, true).high, 127);
    options.MidiVol = 15;
    EXPECT_EQ(AcceptedVolumeBand(options, false).low, 0);
}

TEST(VolumeBand, IndicatorZonesSplitTwentySixSegments) {
    const IndicatorZones zones = LevelIndicatorZones({55, 85});
    EXPECT_EQ(zones.below, 11);  // 26/127 x 55 = 11.26
    EXPECT_EQ(zones.above, 10);  // 26 - 17 (85/127 x 26 = 17.4) + 1
    EXPECT_EQ(zones.inside, 5);
}

}  // namespace
}  // namespace kantibo::test
