/*
 * Drives Play All from the play bar against a fake player that queues its reports, with the main
 * window's completion handler wired in during SetUp. Each test adds files to the play list, starts
 * Play All with PlayBarAction, then calls RunToTheEnd to deliver reports and finish plays until
 * Play All stops. Songs and styles are opened through PlayerTmp(), while waves are opened by their
 * own path, so player.opened shows what played and in what order. Bold rows mark the entries
 * loaded during a run, and PlayListIndex is the 1-based number of the current row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "playback/Dispatchers.h"
#include "playback/PlaybackFixture.h"

namespace kantibo {
namespace {

using namespace test;

// Play All with the player reporting as a real one and the main window's
// completion handler answering its reports.
class PlayAll : public ::testing::Test, protected PlaybackFixture {
protected:
    // Without the completion handler, a finished play would never lead on to the next entry.
    void SetUp() override { WireCompletion(); }

    // Delivers the reports waiting; then, while Play All runs and a play has
    // been started, lets it reach its end. Returns the files opened.
    void RunToTheEnd(int maxPlays = 20) {
        player.DeliverPending();
        // maxPlays bounds the loop so a run that keeps restarting cannot hang the test. The loop
        // also stops as soon as Play All ends or nothing is playing.
        for (int plays = 0; plays < maxPlays && m.player.PlayAllActive && player.playing; ++plays) {
            player.FinishPlay();
            player.DeliverPending();
        }
    }
    // Counts every "play" command sent, including repeated plays of the same file.
    size_t Plays() const { return std::count(player.commands.begin(), player.commands.end(), "play"); }
};

TEST_F(PlayAll, ASongAStyleAndAWavePlayInOrderAndPlayAllEnds) {
    const std::string song = Write("song.mid", TenMeasureSong());
    const std::string style = Write("style.sty", FourSectionStyle());
    const std::string wave = Write("take.wav", WaveBytes());
    for (const auto& path : {song, style, wave}) Add(path);

    PlayBarAction(m, ctx, "PlayAll");
    EXPECT_TRUE(m.player.PlayAllActive);
    EXPECT_EQ(ui.status.back(), "Click Stop to terminate PlayAll.");
    RunToTheEnd();

    // The song and the style go through the temporary file, while the wave is opened directly.
    EXPECT_EQ(player.opened, (std::vector<std::string>{PlayerTmp(), PlayerTmp(), wave}));
    EXPECT_EQ(Plays(), 3u);
    EXPECT_FALSE(m.player.PlayAllActive);
    EXPECT_TRUE(m.player.Stopped);
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(m.file.LoadedFile, wave);
    // 3 is the last of the three rows, counted from 1.
    EXPECT_EQ(m.player.PlayListIndex, 3);
    for (const auto& row : playList.Rows()) EXPECT_TRUE(row.bold);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlayAll, BrokenAndMissingFilesGiveTheirMessageAndPlayAllGoesOn) {
    const std::string first = Write("first.mid", TenMeasureSong());
    const std::string broken = Write("broken.mid", MidiImageBuilder().track({Raw(0, {0x00, 0x90, 0x3C})}).build());
    const std::string gone = Write("gone.sty", FourSectionStyle());
    const std::string last = Write("last.mid", TenMeasureSong());
    for (const auto& path : {first, broken, gone, last}) Add(path);
    // The file is removed after it is added, so its row exists but the file cannot be opened.
    std::filesystem::remove(gone);

    PlayBarAction(m, ctx, "PlayAll");
    RunToTheEnd();

    // Only first.mid and last.mid reach the player. The broken song and the missing style are
    // passed over, each with its own message, and their rows stay unbolded.
    EXPECT_EQ(player.opened, (std::vector<std::string>{PlayerTmp(), PlayerTmp()}));
    EXPECT_EQ(Plays(), 2u);
    EXPECT_EQ(m.file.LoadedFile, last);
    ASSERT_GE(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[ui.messages.size() - 2], "The program could not process this file");
    EXPECT_EQ(ui.messages.back(), "This file could not be opened");
    EXPECT_FALSE(playList.Row(1).bold);
    EXPECT_FALSE(playList.Row(2).bold);
    EXPECT_FALSE(m.player.PlayAllActive);
}

// Play All that ends on entries it cannot load leaves the highlight on the
// row of the file it played last, which stays loaded.
TEST_F(PlayAll, RefusedLastEntriesLeaveTheHighlightOnTheLoadedRow) {
    const std::string first = Write("first.mid", TenMeasureSong());
    const std::string broken = Write("broken.mid", MidiImageBuilder().track({Raw(0, {0x00, 0x90, 0x3C})}).build());
    const std::string gone = Write("gone.mid", TenMeasureSong());
    for (const auto& path : {first, broken, gone}) Add(path);
    std::filesystem::remove(gone);

    PlayBarAction(m, ctx, "PlayAll");
    RunToTheEnd();

    EXPECT_FALSE(m.player.PlayAllActive);
    // Neither refused entry replaces the loaded file, so first.mid stays loaded, selected and
    // shown.
    EXPECT_EQ(m.file.LoadedFile, first);
    EXPECT_EQ(playList.Selected(), std::optional<size_t>(0));
    EXPECT_EQ(ui.fileName, "first.mid");
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(PlayAll, PadsAndStylesWithoutChunksArePassedOver) {
    Add(Write("drums.pad", TenMeasureSong()));
    Add(Write("short.sty", StyleImage({Marker(0, "Main A"), EndOfTrack()}, {})));
    const std::string song = Write("song.mid", TenMeasureSong());
    Add(song);

    PlayBarAction(m, ctx, "PlayAll");
    RunToTheEnd();

    // The .pad entry and the style built with an empty chunk list are passed over without a
    // message or a view, so only the song is opened.
    EXPECT_EQ(player.opened, (std::vector<std::string>{PlayerTmp()}));
    EXPECT_EQ(Plays(), 1u);
    EXPECT_EQ(m.file.LoadedFile, song);
    EXPECT_TRUE(views.shown.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(m.player.PlayAllActive);
}

TEST_F(PlayAll, AQuickAuditionWithoutEndingBGoesOnToTheNextEntry) {
    m.options.QuickAuditionStyles = 1;
    std::vector<std::string> auditioned;
    // Replaces section playback so the test records which sections get auditioned instead of
    // playing them.
    ctx.playSingleSection = [&](KantiboModule1&, const std::string& section) { auditioned.push_back(section); };
    Add(Write("style.sty", StyleImage({Marker(0, "Main A"), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60),
                                       Marker(0, "Main B"), EndOfTrack()},
                                      {Casm({Cseg({Sdec("Main A,Main B"), Ctab({})})})})));
    const std::string song = Write("song.mid", TenMeasureSong());
    Add(song);

    PlayBarAction(m, ctx, "PlayAll");
    RunToTheEnd();

    // Only Main B is auditioned. Play All then goes on, and the style and the song each open
    // through the temporary file.
    EXPECT_EQ(auditioned, (std::vector<std::string>{"Main B"}));
    EXPECT_EQ(player.opened, (std::vector<std::string>{PlayerTmp(), PlayerTmp()}));
    EXPECT_EQ(m.file.LoadedFile, song);
    EXPECT_FALSE(m.player.PlayAllActive);
}

TEST_F(PlayAll, APlayerWithoutSoundStopsPlayAllWithItsMessage) {
    Add(Write("a.mid", TenMeasureSong()));
    Add(Write("b.mid", TenMeasureSong()));
    player.lastError = "No sound device";
    PlayBarAction(m, ctx, "PlayAll");
    // With lastError set, that error is the only message and Play All is already off without any
    // RunToTheEnd.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"No sound device"}));
    EXPECT_FALSE(m.player.PlayAllActive);
}

TEST_F(PlayAll, OnAnEmptyListNothingHappens) {
    PlayBarAction(m, ctx, "PlayAll");
    EXPECT_FALSE(m.player.PlayAllActive);
    EXPECT_TRUE(player.commands.empty());
}

TEST_F(PlayAll, TheCurrentEntryIsPlayedAgainFirst) {
    for (const char* name : {"1.mid", "2.mid", "3.mid"}) Add(Write(name, TenMeasureSong()));
    // Play All begins with the current row, so starting from the last row plays only 3.mid.
    m.player.PlayListIndex = 3;  // the last row is current
    PlayBarAction(m, ctx, "PlayAll");
    RunToTheEnd();
    EXPECT_EQ(player.opened.size(), 1u);
    EXPECT_EQ(m.file.LoadedFile, folder.file("3.mid"));
    EXPECT_FALSE(m.player.PlayAllActive);
}

TEST_F(PlayAll, StartingFromABoldRowClearsTheMarksElseTheyStay) {
    for (const char* name : {"1.mid", "2.mid", "3.mid"}) Add(Write(name, TenMeasureSong()));
    playList.SetBold(0, true);
    playList.SetBold(2, true);
    // The bold rows are 0 and 2 counted from 0. Index 2 points at row 1 counted from 0, which is
    // not bold.
    m.player.PlayListIndex = 2;  // row 2 is current and not bold
    PlayBarAction(m, ctx, "PlayAll");
    // Starting on a row that is not bold keeps the old marks and adds a mark for the row being
    // loaded.
    EXPECT_TRUE(playList.Row(0).bold);
    EXPECT_TRUE(playList.Row(1).bold);
    EXPECT_TRUE(playList.Row(2).bold);

    PlayBarAction(m, ctx, "Stop");
    player.DeliverPending();
    m.player.PlayListIndex = 1;  // row 1 is current and bold
    // Starting on a bold row clears every mark first, and only the row that loads is marked again.
    PlayBarAction(m, ctx, "PlayAll");
    EXPECT_TRUE(playList.Row(0).bold);  // marked again as it loads
    EXPECT_FALSE(playList.Row(1).bold);
    EXPECT_FALSE(playList.Row(2).bold);
}

TEST_F(PlayAll, StopEndsPlayAllAndPlayThenPlaysOnlyTheCurrentFile) {
    for (const char* name : {"1.mid", "2.mid"}) Add(Write(name, TenMeasureSong()));
    PlayBarAction(m, ctx, "PlayAll");
    player.DeliverPending();
    ASSERT_TRUE(player.playing);

    PlayBarAction(m, ctx, "Stop");
    player.DeliverPending();
    EXPECT_FALSE(m.player.PlayAllActive);
    // Stop leaves the current row where Play All was, the first row.
    EXPECT_EQ(m.player.PlayListIndex, 1);

    PlayBarAction(m, ctx, "Play");
    player.FinishPlay();
    player.DeliverPending();
    // player.opened still holds a single file, so Play replays 1.mid without moving on to 2.mid.
    EXPECT_EQ(player.opened.size(), 1u);
    EXPECT_EQ(m.file.LoadedFile, folder.file("1.mid"));
}

TEST_F(PlayAll, RepeatPlaysTheFileAgainUntilReleased) {
    Add(Write("1.mid", TenMeasureSong()));
    PlayBarAction(m, ctx, "Next");
    player.DeliverPending();
    // Repeat reads the button's pressed state, so that state is set before the action, as a click
    // would leave it.
    window.pressed[PlayBarButton::Repeat] = true;  // the two-state button as the click left it
    PlayBarAction(m, ctx, "Repeat");
    PlayBarAction(m, ctx, "Play");
    for (int i = 0; i < 3; ++i) {
        player.FinishPlay();
        player.DeliverPending();
    }
    // One Play plus three restarts gives four plays, and the file is still playing.
    EXPECT_EQ(Plays(), 4u);
    EXPECT_TRUE(player.playing);

    window.pressed[PlayBarButton::Repeat] = false;
    player.FinishPlay();
    player.DeliverPending();
    // Once the button is released, the finished play is not restarted and the player ends stopped.
    EXPECT_EQ(Plays(), 4u);
    EXPECT_TRUE(m.player.Stopped);
}

}  // namespace
}  // namespace kantibo
