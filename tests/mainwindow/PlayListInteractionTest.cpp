#include <gtest/gtest.h>

#include <string>

#include "mainwindow/PlayListInteraction.h"
#include "playback/PlayList.h"
#include "support/MainWindowFakes.h"

namespace kantibo {
namespace {

using test::CommandFixture;

TEST(PlayListInteraction, AClickMakesThatRowCurrentAndUnboldsTheOthers) {
    CommandFixture f;
    for (int i = 1; i <= 3; ++i) {
        PlayListRow row;
        row.text = PlayListNumberText(i);
        row.bold = true;
        row.SubItem(kSubFolder).text = "/music/";
        row.SubItem(kSubFileName).text = "take" + std::to_string(i) + ".wav";
        f.playList.Append(row);
    }
    PlayListRowClicked(f.m, f.ctx, 1);
    // "Next" then makes row 2, the clicked one, current and loads its file
    // (audio goes to the player as it is).
    EXPECT_EQ(f.m.player.PlayListIndex, 2);
    EXPECT_EQ(f.playList.Selected(), std::optional<size_t>(1));
    EXPECT_FALSE(f.playList.Row(0).bold);
    EXPECT_TRUE(f.playList.Row(1).bold);
    EXPECT_FALSE(f.playList.Row(2).bold);
    EXPECT_EQ(f.m.file.LoadedFile, "/music/take2.wav");
}

// The first click has loaded a row; the double click on it plays at once
// when the player has already reported the open, and asks for play on the
// report when it has not. Nothing plays for a row that is not the one
// loaded, or while a play runs.
TEST(PlayListInteraction, ADoubleClickPlaysTheLoadedRowNowOrOnceItsOpenIsReported) {
    struct Case {
        const char* what;
        bool openReportPending;
        const char* loadedFile;
        bool stopped;
        bool playsNow;
        bool playsAfterOpen;
    };
    const Case cases[] = {
        {"open reported before the double click", false, "/songs/b.mid", true, true, false},
        {"open not yet reported", true, "/songs/b.mid", true, false, true},
        {"the row did not load", false, "/songs/a.mid", true, false, false},
        {"the row did not load, an older open pending", true, "/songs/a.mid", true, false, false},
        {"already playing", false, "/songs/b.mid", false, false, false},
    };
    for (const Case& c : cases) {
        CommandFixture f;
        for (const char* name : {"a.mid", "b.mid"}) {
            PlayListRow row;
            row.text = PlayListNumberText(static_cast<int>(f.playList.Count()) + 1);
            row.SubItem(kSubFolder).text = "/songs/";
            row.SubItem(kSubFileName).text = name;
            f.playList.Append(row);
        }
        f.m.file.CurrentFile = c.loadedFile;
        f.m.player.Stopped = c.stopped;
        if (c.openReportPending) f.player.QueueDone(kPlayerSuccessful, true);

        PlayListRowDoubleClicked(f.m, f.ctx, 1);

        EXPECT_EQ(f.player.commands, c.playsNow ? std::vector<std::string>{"play"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(f.m.player.PlayAfterOpen, c.playsAfterOpen) << c.what;
    }
}

TEST(PlayListInteraction, TrackMenuPlayWithNothingLoadedSendsNothing) {
    CommandFixture f;
    f.window.pressed[PlayBarButton::Play] = true;
    TrackMenuPlay(f.m, f.ctx);
    EXPECT_TRUE(f.player.commands.empty());
    EXPECT_FALSE(f.window.pressed[PlayBarButton::Play]);
}

TEST(PlayListInteraction, TrackMenuPlaysTheWholeFileAndStopsWithoutTouchingPlayAll) {
    CommandFixture f;
    f.m.file.CurrentFile = "/s.sty";
    f.m.file.IsStyle = true;
    f.m.options.QuickAuditionStyles = 1;
    f.m.player.PlayAllActive = true;
    f.m.player.PlayListIndex = 3;
    f.window.pressed[PlayBarButton::Repeat] = true;
    TrackMenuPlay(f.m, f.ctx);
    TrackMenuStop(f.m, f.ctx);
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"play", "stop", "prev"}));
    EXPECT_EQ(f.m.player.PlayListIndex, 3);
    EXPECT_TRUE(f.m.player.PlayAllActive);
    EXPECT_TRUE(f.m.player.Stopped);
    EXPECT_FALSE(f.window.pressed[PlayBarButton::Play]);
    EXPECT_TRUE(f.window.pressed[PlayBarButton::Repeat]);  // only Play is released
    EXPECT_EQ(f.ui.status.back(), "Click Play or Next/Back to load another midi or style");
}

// The track menu plays through the transport: a refused play says why and
// nothing counts as playing.
TEST(PlayListInteraction, ARefusedTrackMenuPlayShowsTheReasonAndStaysStopped) {
    CommandFixture f;
    f.m.file.CurrentFile = "/s/a.mid";
    f.m.player.Stopped = true;
    f.player.lastError = "No sound device";
    TrackMenuPlay(f.m, f.ctx);
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"play"}));
    EXPECT_EQ(f.ui.messages, (std::vector<std::string>{"No sound device"}));
    EXPECT_TRUE(f.m.player.Stopped);
    EXPECT_FALSE(f.window.timerRunning);
    EXPECT_FALSE(f.window.pressed[PlayBarButton::Play]);
}

}  // namespace
}  // namespace kantibo
