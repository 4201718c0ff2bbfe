/*
 * Tests of OnPlayerDone, the handler that the player's done reports reach. Depending on the latest
 * command, the report code and the flags in f.m.player, it stops and rewinds, replays, advances
 * play-all, starts play after an open, or sends nothing. The fixture wires the handler as the main
 * window does. Sent records a command and then clears the command log, so each test sees only what
 * the handler sends. Reports are queued with QueueDone and delivered later with DeliverPending,
 * which lets a test choose when each report arrives.
 */
#include <gtest/gtest.h>

#include "mainwindow/PlaybackCompletion.h"
#include "playback/Dispatchers.h"
#include "support/MainWindowFakes.h"

namespace kantibo {
namespace {

using test::CommandFixture;

// A loaded song with the player wired to the completion handler, as the
// main window wires it.
class Completion : public ::testing::Test {
protected:
    // Current and loaded file name the same song, and frmVolume is registered so the handler can
    // change that window's play button.
    void SetUp() override {
        f.m.file.CurrentFile = "/songs/a.mid";
        f.m.file.LoadedFile = "/songs/a.mid";
        f.player.SetDoneHandler([this](int code) { OnPlayerDone(f.m, f.ctx, code); });
        f.views.existing.insert("frmVolume");
    }
    // Sends a command as the program would, then forgets the commands so
    // far: the test looks at what the handler does.
    void Sent(PlayerCommand command) {
        // The fake player keeps this as its latest command; only the log of sent words is cleared.
        f.player.SendCommand(command);
        f.player.commands.clear();
    }
    CommandFixture f;
};

TEST_F(Completion, EndOfPlayStopsRewindsAndReleasesPlay) {
    f.window.pressed[PlayBarButton::Play] = true;
    f.window.timerRunning = true;
    f.views.Show("frmVolume");
    f.views.controlTexts["frmVolume.cmdPlay"] = "Stop";
    Sent(PlayerCommand::Play);
    f.player.QueueDone(kPlayerSuccessful);
    f.player.DeliverPending();

    EXPECT_TRUE(f.m.player.Stopped);
    // The end of a play sends stop, then prev to rewind, and releases the Play button, stops the
    // timer and turns the volume window's button back to "Play".
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"stop", "prev"}));
    EXPECT_FALSE(f.window.pressed[PlayBarButton::Play]);
    EXPECT_FALSE(f.window.timerRunning);
    EXPECT_EQ(f.views.controlTexts["frmVolume.cmdPlay"], "Play");
}

TEST_F(Completion, RepeatPlaysTheFileAgain) {
    f.window.pressed[PlayBarButton::Repeat] = true;
    Sent(PlayerCommand::Play);
    f.player.QueueDone(kPlayerSuccessful);
    f.player.DeliverPending();

    // With Repeat pressed, the same stop and rewind are followed by play, and the Play button and
    // timer are set again.
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"stop", "prev", "play"}));
    EXPECT_FALSE(f.m.player.Stopped);
    EXPECT_TRUE(f.window.pressed[PlayBarButton::Play]);
    EXPECT_TRUE(f.window.timerRunning);
}

TEST_F(Completion, EndAfterPauseAndResumeIsTheEndOfThePlay) {
    f.window.pressed[PlayBarButton::Repeat] = true;
    Sent(PlayerCommand::Play);
    // Two pauses pause and resume, so the latest command is Pause; the success report still counts
    // as the end of the play.
    Sent(PlayerCommand::Pause);
    Sent(PlayerCommand::Pause);
    f.player.QueueDone(kPlayerSuccessful);
    f.player.DeliverPending();

    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"stop", "prev", "play"}));
}

TEST_F(Completion, PlayAllIgnoresRepeatAndAdvances) {
    f.m.player.PlayAllActive = true;
    f.window.pressed[PlayBarButton::Repeat] = true;
    f.window.pressed[PlayBarButton::Play] = true;
    Sent(PlayerCommand::Play);
    f.player.QueueDone(kPlayerSuccessful);
    f.player.DeliverPending();

    EXPECT_TRUE(f.m.player.Stopped);
    EXPECT_FALSE(f.window.pressed[PlayBarButton::Play]);
    // In play-all mode Repeat is ignored and nothing is sent.
    EXPECT_TRUE(f.player.commands.empty());  // no replay; AutoPlay loads the next entry
    EXPECT_FALSE(f.m.player.PlayAllActive);   // which this empty list does not have
}

TEST_F(Completion, PlayAllStartsPlayWhenTheOpenIsReported) {
    f.m.player.PlayAllActive = true;
    Sent(PlayerCommand::Open);
    f.player.QueueDone(kPlayerSuccessful);
    f.player.DeliverPending();

    // An open's success during play-all starts the play at once and keeps play-all on.
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"play"}));
    EXPECT_TRUE(f.m.player.PlayAllActive);
}

TEST_F(Completion, PlayAllRestartsAfterTheStopOfAFreshLoad) {
    f.m.player.PlayAllActive = true;
    f.m.player.FileJustLoaded = true;
    Sent(PlayerCommand::Rewind);
    // An aborted report after a rewind, while a file was just loaded, is the stop of that fresh
    // load: play is sent and the flag is cleared.
    f.player.QueueDone(kPlayerAborted);
    f.player.DeliverPending();

    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"play"}));
    EXPECT_FALSE(f.m.player.FileJustLoaded);
}

TEST_F(Completion, AnyOtherReportEndsPlayAll) {
    struct Case {
        int code;
        PlayerCommand command;
        bool justLoaded;
    };
    // None of these is an open's success, a fresh load's aborted rewind or the end of a play, so
    // each ends play-all and sends nothing.
    const Case cases[] = {
        {kPlayerAborted, PlayerCommand::Rewind, false},
        {kPlayerAborted, PlayerCommand::Close, false},
        {kPlayerSuccessful, PlayerCommand::Close, false},
        {kPlayerSuccessful, PlayerCommand::Stop, true},
    };
    for (const auto& c : cases) {
        f.m.player.PlayAllActive = true;
        f.m.player.FileJustLoaded = c.justLoaded;
        Sent(c.command);
        f.player.QueueDone(c.code);
        f.player.DeliverPending();
        EXPECT_FALSE(f.m.player.PlayAllActive) << c.code << " " << PlayerCommandWord(c.command);
        EXPECT_TRUE(f.player.commands.empty()) << c.code << " " << PlayerCommandWord(c.command);
    }
}

TEST_F(Completion, DoubleClickedEntryPlaysOnceOpened) {
    f.m.player.PlayAfterOpen = true;
    Sent(PlayerCommand::Open);
    f.player.QueueDone(kPlayerSuccessful);
    f.player.DeliverPending();

    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"play"}));
    // The wish is used once: it is cleared after the play is sent.
    EXPECT_FALSE(f.m.player.PlayAfterOpen);

    // A later open (a single click) only loads.
    Sent(PlayerCommand::Open);
    f.player.QueueDone(kPlayerSuccessful);
    f.player.DeliverPending();
    EXPECT_TRUE(f.player.commands.empty());
}

// The stop of the play before comes back first, read with the open as the
// latest command; the double click's wish waits for the open's own report.
TEST_F(Completion, DoubleClickOverAPlayingSongWaitsForTheOpenNotTheStop) {
    f.m.player.PlayAfterOpen = true;
    f.m.file.CurrentFile = "/songs/b.mid";
    Sent(PlayerCommand::Open);
    // The aborted report of the previous play's stop is queued ahead of the open's success, and
    // DeliverPending(1) delivers only the first; the flag survives it, and the play waits for the
    // second report.
    f.player.QueueDone(kPlayerAborted);
    f.player.QueueDone(kPlayerSuccessful, true);
    EXPECT_EQ(f.player.DeliverPending(1), 1);
    EXPECT_TRUE(f.m.player.PlayAfterOpen);
    EXPECT_TRUE(f.player.commands.empty());
    f.player.DeliverPending();
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"play"}));
    EXPECT_FALSE(f.m.player.PlayAfterOpen);
}

TEST_F(Completion, HungNoteGuardPlaysAndStopsExactlyOnceAfterAUserStop) {
    // AutoStop = 1 turns the hung-note guard on. With simulate and notify on, the reports come
    // from the commands sent rather than from QueueDone.
    f.m.options.AutoStop = 1;
    f.player.simulate = true;
    f.player.SetNotify(true);
    PlayBarAction(f.m, f.ctx, "Play");
    f.player.commands.clear();

    PlayBarAction(f.m, f.ctx, "Stop");  // the user's stop
    int delivered = f.player.DeliverPending();

    EXPECT_EQ(delivered, 2);  // the user's stop, then the guard's own stop
    // The user's stop sends stop and prev. Its report makes the guard play and stop once more, and
    // the report of that stop starts nothing further.
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"stop", "prev", "play", "stop", "prev"}));
    EXPECT_FALSE(f.m.player.HungNoteToggle);
    EXPECT_TRUE(f.m.player.Stopped);
}

TEST_F(Completion, HungNoteGuardOffLeavesAStopAlone) {
    f.player.simulate = true;
    f.player.SetNotify(true);
    PlayBarAction(f.m, f.ctx, "Play");
    PlayBarAction(f.m, f.ctx, "Stop");
    f.player.commands.clear();
    f.player.DeliverPending();
    // With the guard off, the stop's report leads to no command.
    EXPECT_TRUE(f.player.commands.empty());
}

TEST_F(Completion, FlagsAreClearedAfterEveryReport) {
    f.m.player.PlayAfterOpen = true;
    f.m.player.FileJustLoaded = true;
    Sent(PlayerCommand::Stop);
    f.player.QueueDone(kPlayerAborted);
    f.player.DeliverPending();
    // An aborted stop report clears both flags even though it matches neither case that uses them.
    EXPECT_FALSE(f.m.player.PlayAfterOpen);
    EXPECT_FALSE(f.m.player.FileJustLoaded);
    EXPECT_TRUE(f.player.commands.empty());
}

}  // namespace
}  // namespace kantibo
