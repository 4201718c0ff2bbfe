#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "playback/Dispatchers.h"
#include "playback/LoadEntry.h"
#include "playback/PlayListRows.h"
#include "playback/PlaybackFixture.h"

namespace kantibo {
namespace {

using namespace test;

class LoadEntry : public ::testing::Test, protected PlaybackFixture {
protected:
    // Loads `first` with "Next", then adds `second` and loads it with "Next".
    // With `removeSecond` the second file is gone by the time it is loaded.
    void LoadThenTry(const std::string& first, const std::string& second, bool removeSecond = false) {
        Add(first);
        PlayBarAction(m, ctx, "Next");
        ASSERT_EQ(m.file.LoadedFile, first);
        Add(second);
        if (removeSecond) std::filesystem::remove(second);
        loadedImage = m.image.FileImage;
        openedBefore = player.opened;
        ui.messages.clear();
        PlayBarAction(m, ctx, "Next");
    }
    void ExpectStillLoaded(const std::string& path) {
        EXPECT_EQ(m.file.LoadedFile, path);
        EXPECT_EQ(m.file.CurrentFile, path);
        EXPECT_FALSE(m.file.IsStyle || m.file.IsAudio || m.file.IsPad);
        EXPECT_EQ(m.image.FileImage, loadedImage);
        EXPECT_EQ(player.opened, openedBefore);
    }
    ByteImage loadedImage;
    std::vector<std::string> openedBefore;
};

TEST_F(LoadEntry, EachKindIsLoadedByItsEnding) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool style, audio, pad;
        bool throughPlayerTmp;
    };
    const Case cases[] = {
        {"Song.MID", TenMeasureSong(), false, false, false, true},
        {"Pop.STY", FourSectionStyle(), true, false, false, true},
        {"Drums.Pad", TenMeasureSong(), false, false, true, true},
        {"take.WAV", WaveBytes(), false, true, false, false},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.name, c.bytes);
        playList.Clear();
        m.player.PlayListIndex = 0;
        Add(path);
        player.opened.clear();
        PlayBarAction(m, ctx, "Next");
        EXPECT_EQ(m.file.CurrentFile, path) << c.name;
        EXPECT_EQ(m.file.LoadedFile, path) << c.name;
        EXPECT_EQ(m.file.IsStyle, c.style) << c.name;
        EXPECT_EQ(m.file.IsAudio, c.audio) << c.name;
        EXPECT_EQ(m.file.IsPad, c.pad) << c.name;
        EXPECT_EQ(m.file.CurrentFolder, folder.path() + "/") << c.name;
        EXPECT_TRUE(m.player.FileJustLoaded) << c.name;
        EXPECT_EQ(player.opened, (std::vector<std::string>{c.throughPlayerTmp ? PlayerTmp() : path})) << c.name;
        EXPECT_EQ(ui.status.back(), "Ready. Click Play, Save or any View bar button") << c.name;
        EXPECT_TRUE(ui.messages.empty()) << c.name;
    }
}

TEST_F(LoadEntry, AudioOpensInThePlayerWithItsLengthAndPlace) {
    struct Case {
        int32_t milliseconds;
        size_t row, rows;
        const char* time;
        int fontSize;
    };
    const Case cases[] = {
        {65500, 1, 1, "1/1  00:00 1:06", 12},
        {64500, 1, 1, "1/1  00:00 1:04", 12},
        {119600, 1, 1, "1/1  00:00 2:00", 12},
        {245000, 3, 12, "3/12  00:00 4:05", 12},
        {245000, 12, 34, "12/34  00:00 4:05", 10},
    };
    const std::string wave = Write("take.wav", WaveBytes());
    for (const Case& c : cases) {
        playList.Clear();
        for (size_t i = 0; i < c.rows; ++i) Add(wave);
        playList.Select(c.row - 1);
        m.file.CurrentFile = wave;
        player.length = c.milliseconds;
        player.log.clear();
        OpenInPlayer(m, ctx, wave);
        EXPECT_EQ(ui.timeText, c.time);
        EXPECT_EQ(ui.timeFontSize, c.fontSize);
        EXPECT_EQ(player.log, (std::vector<std::string>{"close", "Notify=1", "Wait=1", "open"}));
        EXPECT_EQ(player.deviceType, "");
        EXPECT_EQ(player.timeFormat, 0);
        EXPECT_EQ(player.updateInterval, 1000);
        EXPECT_DOUBLE_EQ(ui.progressMax, c.milliseconds / 1000.0);
    }
    EXPECT_EQ(ui.fileName, "take.wav");
    EXPECT_EQ(ui.icon, std::optional<std::string>(""));
    EXPECT_EQ(m.file.LoadedFile, wave);
}

TEST_F(LoadEntry, AFileThatCannotBeOpenedLeavesThePreviousFileLoaded) {
    const std::string good = Write("good.mid", TenMeasureSong());
    LoadThenTry(good, Write("gone.sty", FourSectionStyle()), true);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"This file could not be opened"}));
    ExpectStillLoaded(good);
    EXPECT_FALSE(m.player.PlayAllActive);
}

TEST_F(LoadEntry, AFileThatCannotBeProcessedLeavesThePreviousFileLoaded) {
    const std::string good = Write("good.mid", TenMeasureSong());
    LoadThenTry(good, Write("broken.mid", MidiImageBuilder().track({Raw(0, {0x00, 0x90, 0x3C})}).build()));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(), "The program could not process this file");
    ExpectStillLoaded(good);
}

TEST_F(LoadEntry, NextRefusesAStyleThatWouldFreezeTheKeyboardAndDropsItsRow) {
    struct Case {
        Bytes style;
        const char* message;
    };
    Bytes longCasm = FourSectionStyle();
    const auto casm = static_cast<size_t>(OffsetOf(longCasm, "CASM"));
    longCasm[casm + 7] = static_cast<uint8_t>(longCasm[casm + 7] + 4);  // four bytes more than its segments
    longCasm.insert(longCasm.end(), 4, 0);
    const Case cases[] = {
        {FourSectionStyle("Main A,Break DD"),
         "Style contains Break DD and cannot be processed. This file may cause your instrument to freeze, "
         "necessitating a power restart. See mauanl appendix for corrective action."},
        {longCasm,
         "Style Casm has length problems and cannot be processed.See manual appendix for corrective action."},
    };
    for (const Case& c : cases) {
        PlaybackFixture f;
        const std::string good = f.Write("good.mid", TenMeasureSong());
        f.Add(good);
        f.Add(f.Write("bad.sty", c.style));
        f.Add(f.Write("other.mid", TenMeasureSong()));
        PlayBarAction(f.m, f.ctx, "Next");
        ASSERT_EQ(f.m.file.LoadedFile, good);
        const ByteImage loaded = f.m.image.FileImage;
        f.player.opened.clear();
        f.ui.unloads = 0;

        PlayBarAction(f.m, f.ctx, "Next");

        EXPECT_EQ(f.ui.messages, (std::vector<std::string>{c.message}));
        ASSERT_EQ(f.playList.Count(), 2u);
        EXPECT_EQ(f.playList.Row(1).text, "002");
        EXPECT_EQ(f.playList.Row(1).SubItem(kSubFileName).text, "other.mid");
        // The refused style was never processed or opened; after the removal
        // the first row was loaded again.
        EXPECT_EQ(f.ui.unloads, 1);
        EXPECT_EQ(f.ui.otsChoosers, 0);
        EXPECT_EQ(f.m.file.LoadedFile, good);
        EXPECT_FALSE(f.m.file.IsStyle);
        EXPECT_EQ(f.m.image.FileImage, loaded);
        EXPECT_EQ(f.player.opened, (std::vector<std::string>{f.PlayerTmp()}));
        EXPECT_EQ(f.m.player.PlayListIndex, 1);
    }
}

// While the refusal is up, a file handed over that cannot be read joins the
// list and its red row takes the selection: the refused style's row is the
// one removed, and the handed-over row stays.
TEST_F(LoadEntry, ARowHandedOverWhileTheRefusalIsUpIsNotTheOneRemoved) {
    const std::string good = Write("good.mid", TenMeasureSong());
    Add(good);
    Add(Write("bad.sty", FourSectionStyle("Main A,Break DD")));
    PlayBarAction(m, ctx, "Next");
    ASSERT_EQ(m.file.LoadedFile, good);
    const std::string unreadable = Write("unreadable.mid", Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'n', 'g'});
    ui.whileNextMessageIsUp = [&] {
        AddFileRow(m, ctx, unreadable, static_cast<int>(playList.Count()) + 1, false);
        ASSERT_EQ(playList.Selected(), std::optional<size_t>(2));
    };

    PlayBarAction(m, ctx, "Next");

    ASSERT_EQ(ui.messages.size(), 1u);
    ASSERT_EQ(playList.Count(), 2u);
    EXPECT_EQ(playList.Row(0).Path(), good);
    EXPECT_EQ(playList.Row(1).Path(), unreadable);
    EXPECT_EQ(playList.Row(1).SubItem(kSubFileName).colour, std::optional<uint32_t>(kPlayListRed));
    EXPECT_EQ(m.file.LoadedFile, good);
}

TEST_F(LoadEntry, TheCasmLengthFlagOfAnEarlierStyleDoesNotRefuseOneWithoutCasm) {
    m.style.CasmLengthProblem = true;
    m.image.FileImage = ByteImage(StyleImage({Marker(0, "Main A"), EndOfTrack()}, {}));
    EXPECT_EQ(StyleRefusal(m), std::nullopt);
    m.image.FileImage = ByteImage(Bytes{'M', 'T', 'h', 'd'});
    EXPECT_EQ(StyleRefusal(m), std::nullopt);
}

TEST_F(LoadEntry, PlayAllPassesOverAStyleWithNothingAfterItsTrack) {
    const Bytes shortStyle = StyleImage({Marker(0, "Main A"), EndOfTrack()}, {});
    EXPECT_TRUE(HasNothingAfterSongTrack(ByteImage(shortStyle)));
    Bytes seven = shortStyle;
    seven.insert(seven.end(), 7, 0);
    EXPECT_TRUE(HasNothingAfterSongTrack(ByteImage(seven)));
    seven.push_back(0);
    EXPECT_FALSE(HasNothingAfterSongTrack(ByteImage(seven)));
    EXPECT_FALSE(HasNothingAfterSongTrack(ByteImage(Bytes{'M', 'T'})));

    const std::string good = Write("good.mid", TenMeasureSong());
    Add(good);
    PlayBarAction(m, ctx, "Next");
    const ByteImage loaded = m.image.FileImage;
    const std::string path = Write("short.sty", shortStyle);
    EXPECT_EQ(LoadPlayListEntry(m, ctx, path, EntryLoader::PlayAll), LoadOutcome::PassedOver);
    EXPECT_EQ(m.file.CurrentFile, good);
    EXPECT_EQ(m.image.FileImage, loaded);
    EXPECT_FALSE(m.file.IsStyle);
}

// A refused entry, refused while loading or while processing, leaves the
// windows on the file still loaded: no label, voice row or view changes,
// the status line keeps what it said before the attempt, and the highlight
// is back on the loaded row, the only one marked as loaded.
TEST(LoadEntryRefusal, TheWindowsKeepShowingTheLoadedFile) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool there;
        const char* message;
    };
    Bytes notMidi = TenMeasureSong();
    notMidi[0] = 'X';
    Bytes damaged = TenMeasureSong();
    damaged.resize(damaged.size() - 6);
    const Case cases[] = {
        {"gone.mid", TenMeasureSong(), false, "This file could not be opened"},
        {"not midi.mid", notMidi, true, "The program could not process this file"},
        {"damaged.mid", damaged, true, "The program could not process this file"},
    };
    const Bytes song = MidiImageBuilder(480)
                           .track({MetaText(0, 3, "Harbour Lights"), Controller(0, 0, 0, 0), Controller(0, 0, 32, 0),
                                   ProgramChange(0, 0, 5), Controller(0, 1, 0, 0), Controller(0, 1, 32, 0),
                                   ProgramChange(0, 1, 40), NoteOn(0, 0, 60, 100), NoteOff(1920, 0, 60),
                                   EndOfTrack()})
                           .build();
    for (const Case& c : cases) {
        for (const char* way : {"Next", "Back"}) {
            SCOPED_TRACE(std::string(c.name) + " by " + way);
            PlaybackFixture f;
            const bool back = std::string(way) == "Back";
            const std::string good = f.Write("good.mid", song);
            const std::string refused = f.Write(c.name, c.bytes);
            f.Add(back ? refused : good);
            f.Add(back ? good : refused);
            if (!c.there) std::filesystem::remove(refused);
            const size_t goodRow = back ? 1 : 0;
            f.m.player.PlayListIndex = static_cast<int32_t>(goodRow);
            PlayBarAction(f.m, f.ctx, "Next");
            ASSERT_EQ(f.m.file.LoadedFile, good);
            ASSERT_GE(f.ui.rows.size(), 2u);
            PlayBarAction(f.m, f.ctx, "Stop");
            const RecordingWindowUi& ui = f.ui;
            const auto shown = [&ui] {
                return std::vector<std::string>{ui.status.back(), ui.fileName, ui.instStyle,  ui.songName,
                                                ui.copyright,     ui.timeText, *ui.volStatus, *ui.icon};
            };
            const std::vector<std::string> labels = shown();
            const auto rows = ui.rows;
            const size_t keys = ui.originalKeys.size();
            const int unloads = ui.unloads;

            PlayBarAction(f.m, f.ctx, way);

            EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
            EXPECT_EQ(f.m.file.LoadedFile, good);
            EXPECT_EQ(shown(), labels);
            EXPECT_EQ(ui.rows, rows);
            EXPECT_EQ(ui.originalKeys.size(), keys);
            EXPECT_EQ(ui.unloads, unloads) << "the open views stay";
            EXPECT_EQ(f.playList.Selected(), std::optional<size_t>(goodRow));
            EXPECT_TRUE(f.playList.Row(goodRow).bold);
            EXPECT_FALSE(f.playList.Row(1 - goodRow).bold);
        }
    }
}

TEST_F(LoadEntry, AMultiTrackFileIsConvertedAndTheFlagClearedForTheNext) {
    const char* saved = std::getenv("KANTIBO_HOME");
    const std::string savedHome = saved ? saved : "";
    setenv("KANTIBO_HOME", folder.path().c_str(), 1);
    const std::string two = Write("two.mid", MidiImageBuilder(96)
                                                 .format(1)
                                                 .track({Tempo(0, 500000), EndOfTrack()})
                                                 .track({NoteOn(0, 0, 60, 100), NoteOff(96, 0, 60), EndOfTrack()})
                                                 .build());
    const std::string one = Write("one.mid", TenMeasureSong());
    Add(two);
    Add(one);
    PlayBarAction(m, ctx, "Next");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(m.file.LoadedFile, two);
    EXPECT_TRUE(m.EditFlags[kFlagConvertedToType0]);
    EXPECT_EQ(m.image.OriginalImage.at(9), 0);
    PlayBarAction(m, ctx, "Next");
    EXPECT_EQ(m.file.LoadedFile, one);
    EXPECT_FALSE(m.EditFlags[kFlagConvertedToType0]);
    if (saved) setenv("KANTIBO_HOME", savedHome.c_str(), 1);
    else unsetenv("KANTIBO_HOME");
}

}  // namespace
}  // namespace kantibo
