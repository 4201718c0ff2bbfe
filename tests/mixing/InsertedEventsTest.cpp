#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mixing/InsertedEvents.h"
#include "mixing/MixingFixtures.h"

namespace kantibo::test {
namespace {

using ::testing::ElementsAre;

std::vector<uint8_t> TrackHead(const KantiboModule1& m, size_t count) {
    const auto& bytes = m.image.FileImage.bytes();
    return {bytes.begin() + kTrackStart, bytes.begin() + kTrackStart + static_cast<int64_t>(count)};
}

TEST(AddVolumeLevels, SongChannelsWithoutVolumeGetStartVolumesInChannelOrder) {
    KantiboModule1 m;
    RecordingUiPort ui;
    LoadSong(m, ui, {NoteOn(0, 9, 36, 100), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), NoteOff(0, 9, 36),
                     EndOfTrack()});
    const ByteImage before = m.image.FileImage;

    ASSERT_TRUE(AddVolumeLevels(m, ui));

    EXPECT_EQ(TrackHead(m, 8), (std::vector<uint8_t>{0x00, 0xB0, 0x07, 0x46, 0x00, 0xB9, 0x07, 0x50}));
    EXPECT_EQ(m.image.FileImage.be32(18), before.be32(18) + 8);
    EXPECT_EQ(m.image.FileImage.size(), before.size() + 8);
    // The file's own events follow unchanged, first delta time included.
    EXPECT_TRUE(std::equal(before.bytes().begin() + kTrackStart, before.bytes().end(),
                           m.image.FileImage.bytes().begin() + kTrackStart + 8));
    EXPECT_TRUE(m.EditFlags[kFlagAddedVolumeEvents]);
    EXPECT_TRUE(m.song.VolumesAdded);
    EXPECT_EQ(m.image.ScratchImage, m.image.FileImage);

    // The rebuilt image reads back with the start volumes at time 0.
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    EXPECT_THAT(m.tables.Vol.Value[1], ElementsAre(70));
    EXPECT_THAT(m.tables.Vol.Value[10], ElementsAre(80));
}

TEST(AddVolumeLevels, NothingMissingRebuildsTheSameBytesAndStillSetsVolumesAdded) {
    KantiboModule1 m;
    RecordingUiPort ui;
    LoadSong(m, ui, {Controller(0, 0, 7, 100), Controller(0, 0, 10, 30), NoteOn(0, 0, 60, 100),
                     NoteOff(480, 0, 60), EndOfTrack()});
    const ByteImage before = m.image.FileImage;

    ASSERT_TRUE(AddVolumeLevels(m, ui));
    ASSERT_TRUE(AddPanEvents(m, ui, RereadTables));

    EXPECT_EQ(m.image.FileImage, before);
    EXPECT_EQ(m.image.ScratchImage, before);
    EXPECT_TRUE(m.song.VolumesAdded);
    EXPECT_FALSE(m.EditFlags[kFlagAddedVolumeEvents]);
    EXPECT_FALSE(m.EditFlags[kFlagAddedPanEvents]);
}

TEST(AddVolumeLevels, ChannelsWithoutNotesGetNothing) {
    KantiboModule1 m;
    RecordingUiPort ui;
    LoadSong(m, ui, {Controller(0, 3, 7, 100), ProgramChange(0, 4, 5), EndOfTrack()});
    const ByteImage before = m.image.FileImage;

    ASSERT_TRUE(AddVolumeLevels(m, ui));
    ASSERT_TRUE(AddPanEvents(m, ui, RereadTables));

    EXPECT_EQ(m.image.FileImage, before);
}

struct StyleVolumeCase {
    const char* name;
    std::vector<Event> events;         // the channel's events before End of Track
    std::vector<uint8_t> insertedHead;  // empty: nothing inserted
};

class StyleStartVolume : public ::testing::TestWithParam<StyleVolumeCase> {};

TEST_P(StyleStartVolume, OnlyChannelsWithoutAVolumeInMeasureOneGetOne) {
    const StyleVolumeCase& c = GetParam();
    KantiboModule1 m;
    RecordingUiPort ui;
    std::vector<Event> track = c.events;
    track.push_back(EndOfTrack());
    const Bytes style = StyleImage(track, {Casm({Cseg({Sdec("Main A"), Ctab({})})})});
    LoadAndRead(m, ui, style, true);
    const ByteImage before = m.image.FileImage;

    ASSERT_TRUE(AddVolumeLevels(m, ui));

    EXPECT_EQ(m.image.FileImage.size(), before.size() + static_cast<int32_t>(c.insertedHead.size()));
    EXPECT_EQ(TrackHead(m, c.insertedHead.size()), c.insertedHead);
    EXPECT_EQ(m.EditFlags[kFlagAddedVolumeEvents], !c.insertedHead.empty());
}

// 1920 ticks per quarter note, 4/4: a measure is 7680 ticks.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyleStartVolume,
    ::testing::Values(
        StyleVolumeCase{"FirstVolumeInMeasureTwo",
                        {NoteOn(0, 8, 60, 100), NoteOff(100, 8, 60), Controller(7580, 8, 7, 90)},
                        {0x00, 0xB8, 0x07, 0x46}},
        StyleVolumeCase{"VolumeInMeasureOne", {Controller(0, 2, 7, 90), NoteOn(0, 2, 60, 100), NoteOff(100, 2, 60)}, {}},
        StyleVolumeCase{"VolumeLateInMeasureOne",
                        {NoteOn(0, 2, 60, 100), NoteOff(100, 2, 60), Controller(7579, 2, 7, 90)},
                        {}},
        StyleVolumeCase{"NoVolumeAtAll", {NoteOn(0, 4, 60, 100), NoteOff(100, 4, 60)}, {0x00, 0xB4, 0x07, 0x3C}},
        StyleVolumeCase{"DrumChannelTen", {NoteOn(0, 9, 36, 100), NoteOff(100, 9, 36)}, {0x00, 0xB9, 0x07, 0x46}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AddVolumeLevels, StyleChunksMoveAlongUnchanged) {
    KantiboModule1 m;
    RecordingUiPort ui;
    const Bytes casm = Casm({Cseg({Sdec("Main A"), Ctab({})})});
    const Bytes style = StyleImage({NoteOn(0, 0, 60, 100), NoteOff(100, 0, 60), EndOfTrack()}, {casm});
    LoadAndRead(m, ui, style, true);

    ASSERT_TRUE(AddVolumeLevels(m, ui));

    const auto& after = m.image.FileImage.bytes();
    ASSERT_EQ(after.size(), style.size() + 4);
    EXPECT_TRUE(std::equal(casm.begin(), casm.end(), after.end() - static_cast<int64_t>(casm.size())));
    EXPECT_EQ(m.image.FileImage.be32(18), (uint32_t{style[18]} << 24 | uint32_t{style[19]} << 16 |
                                           uint32_t{style[20]} << 8 | uint32_t{style[21]}) + 4);
}

TEST(AddVolumeLevels, SixteenPlayingChannelsGetSixtyFourBytes) {
    KantiboModule1 m;
    RecordingUiPort ui;
    std::vector<Event> events;
    for (int channel = 0; channel < 16; ++channel) events.push_back(NoteOn(0, channel, 60, 100));
    events.push_back(EndOfTrack());
    LoadSong(m, ui, events);
    const int32_t size = m.image.FileImage.size();

    ASSERT_TRUE(AddVolumeLevels(m, ui));
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    ASSERT_TRUE(AddPanEvents(m, ui, RereadTables));

    EXPECT_EQ(m.image.FileImage.size(), size + 128);
    for (int channel = 1; channel <= 16; ++channel) {
        EXPECT_THAT(m.tables.Vol.Value[static_cast<size_t>(channel)], ElementsAre(channel == 10 ? 80 : 70));
        EXPECT_THAT(m.tables.Pan.Value[static_cast<size_t>(channel)], ElementsAre(64));
    }
}

TEST(AddVolumeLevels, DamagedHeaderIsReportedAndLeavesTheImage) {
    KantiboModule1 m;
    RecordingUiPort ui;
    LoadSong(m, ui, {NoteOn(0, 0, 60, 100), EndOfTrack()});
    m.image.FileImage.set(14, 'X');  // "XTrk"
    const ByteImage before = m.image.FileImage;

    EXPECT_FALSE(AddVolumeLevels(m, ui));
    EXPECT_FALSE(AddPanEvents(m, ui, RereadTables));

    EXPECT_EQ(m.image.FileImage, before);
    EXPECT_FALSE(m.song.VolumesAdded);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[0].find("AddVolumeLevels"), std::string::npos);
    EXPECT_NE(ui.messages[1].find("AddPanEvents"), std::string::npos);
}

TEST(AddPanEvents, CentresPlayingChannelsWithoutAPanAndRereadsTheTables) {
    KantiboModule1 m;
    RecordingUiPort ui;
    LoadSong(m, ui, {NoteOn(0, 0, 60, 100), NoteOn(0, 9, 36, 100), NoteOff(480, 0, 60), EndOfTrack()});

    ASSERT_TRUE(AddPanEvents(m, ui, RereadTables));

    EXPECT_EQ(TrackHead(m, 8), (std::vector<uint8_t>{0x00, 0xB0, 0x0A, 0x40, 0x00, 0xB9, 0x0A, 0x40}));
    EXPECT_TRUE(m.EditFlags[kFlagAddedPanEvents]);
    EXPECT_THAT(m.tables.Pan.Value[1], ElementsAre(64));
    EXPECT_THAT(m.tables.Pan.Offset[1], ElementsAre(kTrackStart + 3));
    EXPECT_THAT(m.tables.Pan.Value[10], ElementsAre(64));
}

TEST(AddPanEvents, AFirstPanOfZeroGetsACentreAheadOfIt) {
    KantiboModule1 m;
    RecordingUiPort ui;
    LoadSong(m, ui, {Controller(0, 2, 10, 0), NoteOn(0, 2, 60, 100), NoteOff(480, 2, 60), EndOfTrack()});

    ASSERT_TRUE(AddPanEvents(m, ui, RereadTables));

    EXPECT_EQ(TrackHead(m, 4), (std::vector<uint8_t>{0x00, 0xB2, 0x0A, 0x40}));
    EXPECT_THAT(m.tables.Pan.Value[3], ElementsAre(64, 0));
}

}  // namespace
}  // namespace kantibo::test
