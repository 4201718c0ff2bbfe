#include <gtest/gtest.h>

#include "playback/Dispatchers.h"
#include "playback/PlaybackFixture.h"

namespace kantibo {
namespace {

using namespace test;

class Transport : public ::testing::Test, protected PlaybackFixture {
protected:
    void Songs(int count) {
        for (int i = 1; i <= count; ++i) Add(Write(std::to_string(i) + ".mid", TenMeasureSong()));
    }
    // A loaded file, as the entry-loading sequence leaves one.
    void Current(const std::string& path, bool style = false) {
        m.file.CurrentFile = m.file.LoadedFile = path;
        m.file.IsStyle = style;
    }
};

TEST_F(Transport, WithNothingLoadedOnlyTheButtonsAreReleased) {
    window.pressed[PlayBarButton::Play] = window.pressed[PlayBarButton::Repeat] = true;
    for (const char* key : {"Play", "Stop", "Repeat", "Next", "Back", "PlayAll"}) PlayBarAction(m, ctx, key);
    EXPECT_TRUE(player.commands.empty());
    EXPECT_FALSE(window.pressed[PlayBarButton::Play]);
    EXPECT_FALSE(window.pressed[PlayBarButton::Repeat]);
    EXPECT_FALSE(m.player.PlayAllActive);
    PlayBarAction(m, ctx, "Pause");  // sent whatever is loaded
    EXPECT_EQ(player.commands, (std::vector<std::string>{"pause"}));
    EXPECT_TRUE(window.timerRunning);
}

TEST_F(Transport, OtherKeysDoNothing) {
    Songs(2);
    Current(folder.file("1.mid"));
    for (const char* key : {"play", "Batch", "next", ""}) PlayBarAction(m, ctx, key);
    EXPECT_TRUE(player.commands.empty());
    EXPECT_EQ(m.player.PlayListIndex, 0);
}

TEST_F(Transport, PlayAndStop) {
    Current("/s/a.mid");
    clock.now = "21:04:05";
    PlayBarAction(m, ctx, "Play");
    EXPECT_EQ(player.commands, (std::vector<std::string>{"play"}));
    EXPECT_FALSE(m.player.Stopped);
    EXPECT_EQ(m.player.PlayStartTime, "21:04:05");
    EXPECT_TRUE(window.pressed[PlayBarButton::Play]);

    m.player.ListPosText = "3/12  ";
    m.player.TotalTimeText = "4:05";
    window.pressed[PlayBarButton::Repeat] = window.pressed[PlayBarButton::Pause] = true;
    PlayBarAction(m, ctx, "Stop");
    EXPECT_EQ(player.commands, (std::vector<std::string>{"play", "stop", "prev"}));
    EXPECT_TRUE(m.player.Stopped);
    EXPECT_FALSE(window.timerRunning);
    EXPECT_EQ(window.mainTime, "3/12  00:00 4:05");
    for (auto b : {PlayBarButton::Play, PlayBarButton::Pause, PlayBarButton::Repeat}) EXPECT_FALSE(window.pressed[b]);
    EXPECT_EQ(ui.status.back(), "Click Play or Next/Back to load another midi or style");
}

TEST_F(Transport, PauseTwicePausesAndResumesWithTheClockRunning) {
    Current("/s/a.mid");
    PlayBarAction(m, ctx, "Play");
    PlayBarAction(m, ctx, "Pause");
    EXPECT_TRUE(window.timerRunning);
    PlayBarAction(m, ctx, "Pause");
    EXPECT_EQ(player.commands, (std::vector<std::string>{"play", "pause", "pause"}));
    EXPECT_FALSE(m.player.Stopped);
}

TEST_F(Transport, APlayThePlayerRefusesIsShownAndNothingCountsAsPlaying) {
    Current("/s/a.mid");
    m.player.PlayAllActive = true;
    player.lastError = "No sound device";
    PlayBarAction(m, ctx, "Play");
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"No sound device"}));
    EXPECT_TRUE(m.player.Stopped);
    EXPECT_FALSE(window.timerRunning);
    EXPECT_FALSE(window.pressed[PlayBarButton::Play]);
    EXPECT_FALSE(m.player.PlayAllActive);
}

TEST_F(Transport, PlayOnAPadShowsThePadWindow) {
    views.existing = {"frmPad"};
    Current("/s/Drums.PAD");
    m.file.IsPad = true;
    PlayBarAction(m, ctx, "Play");
    EXPECT_EQ(views.shown, (std::vector<std::string>{"frmPad"}));
    EXPECT_TRUE(player.commands.empty());
    EXPECT_TRUE(window.pressed[PlayBarButton::Play]);
}

TEST_F(Transport, QuickAuditionPlaysTheBSectionsInFileOrder) {
    std::vector<std::string> played;
    ctx.playSingleSection = [&](KantiboModule1&, const std::string& section) {
        played.push_back(section);
        EXPECT_FALSE(window.enabled[PlayBarButton::Stop]);
    };
    m.options.QuickAuditionStyles = 1;
    Current("/s/Pop.sty", true);
    m.style.MarkerList = {" 1:01:000;Main A", " 2:01:000;Main B", " 3:01:000;Fill In BB", " 4:01:000;Intro B",
                          " 5:01:000;Ending B", "", " 9:01:000;Main B"};
    PlayBarAction(m, ctx, "Play");
    EXPECT_EQ(played, (std::vector<std::string>{"Main B", "Intro B", "Ending B"}));
    EXPECT_TRUE(m.player.SectionLoaded);
    EXPECT_TRUE(window.enabled[PlayBarButton::Stop]);
    EXPECT_EQ(ui.status.back(), "Ready. Click Play, Save or any View bar button");
    EXPECT_TRUE(player.commands.empty());
    EXPECT_TRUE(m.player.Stopped);

    // Without any of the three nothing plays; Stop is disabled and enabled.
    played.clear();
    window.enabled.clear();
    m.player.SectionLoaded = false;
    m.style.MarkerList = {" 1:01:000;Main A"};
    PlayBarAction(m, ctx, "Play");
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(m.player.SectionLoaded);
    EXPECT_TRUE(window.enabled[PlayBarButton::Stop]);

    // With the quick audition off a style plays whole.
    m.options.QuickAuditionStyles = 0;
    PlayBarAction(m, ctx, "Play");
    EXPECT_EQ(player.commands, (std::vector<std::string>{"play"}));
}

TEST_F(Transport, NextWalksTheListAndOnlyStopsAtItsEnd) {
    Songs(2);
    PlayBarAction(m, ctx, "Next");
    EXPECT_EQ(m.file.LoadedFile, folder.file("1.mid"));
    EXPECT_EQ(m.player.PlayListIndex, 1);
    EXPECT_TRUE(m.player.FileJustLoaded);
    EXPECT_EQ(playList.Selected(), std::optional<size_t>(0));
    EXPECT_TRUE(playList.Row(0).bold);
    EXPECT_EQ(ui.cursor, (std::vector<bool>{true, false}));

    PlayBarAction(m, ctx, "Next");
    EXPECT_EQ(m.file.LoadedFile, folder.file("2.mid"));
    EXPECT_EQ(m.player.PlayListIndex, 2);
    EXPECT_EQ(ui.timeText, "2/2  00:00 0:19");

    m.player.PlayAllActive = true;
    player.commands.clear();
    PlayBarAction(m, ctx, "Next");
    EXPECT_EQ(player.commands, (std::vector<std::string>{"stop", "prev"}));
    EXPECT_EQ(m.player.PlayListIndex, 2);
    EXPECT_FALSE(m.player.PlayAllActive);
    EXPECT_EQ(m.file.LoadedFile, folder.file("2.mid"));
}

TEST_F(Transport, NextKeepsPlayAllOnAfterALoadAndSkipsUnnumberedRows) {
    Songs(3);
    PlayListRow row = playList.Row(1);
    row.text.clear();
    playList.SetRow(1, row);
    m.player.PlayListIndex = 1;
    m.player.PlayAllActive = true;
    m.file.CurrentFile = folder.file("1.mid");
    PlayBarAction(m, ctx, "Next");
    EXPECT_EQ(m.file.LoadedFile, folder.file("3.mid"));
    EXPECT_EQ(m.player.PlayListIndex, 3);
    EXPECT_TRUE(m.player.PlayAllActive);
}

TEST_F(Transport, BackFromTheFirstRowLoadsNothingAndNextThenLoadsIt) {
    Songs(3);
    m.player.PlayListIndex = 3;
    PlayBarAction(m, ctx, "Back");
    EXPECT_EQ(m.file.LoadedFile, folder.file("2.mid"));
    EXPECT_EQ(m.player.PlayListIndex, 2);
    PlayBarAction(m, ctx, "Back");
    PlayBarAction(m, ctx, "Back");
    EXPECT_EQ(m.player.PlayListIndex, 0);
    EXPECT_EQ(m.file.LoadedFile, folder.file("1.mid"));
    player.opened.clear();
    PlayBarAction(m, ctx, "Back");
    EXPECT_TRUE(player.opened.empty());
    PlayBarAction(m, ctx, "Next");
    EXPECT_EQ(m.player.PlayListIndex, 1);
    EXPECT_EQ(player.opened.size(), 1u);
}

TEST_F(Transport, BackClearsTheConversionFlagAndSurvivesATinyFile) {
    Songs(1);
    Add(Write("tiny.mid", {'M', 'T', 'h', 'd', 0}));
    m.player.PlayListIndex = 3;  // beyond the list: counts from its end
    m.EditFlags[kFlagConvertedToType0] = true;
    m.player.PlayAllActive = true;
    PlayBarAction(m, ctx, "Back");
    EXPECT_FALSE(m.EditFlags[kFlagConvertedToType0]);
    EXPECT_EQ(m.player.PlayListIndex, 1);
    EXPECT_EQ(m.file.LoadedFile, folder.file("1.mid"));
    EXPECT_TRUE(m.player.PlayAllActive);

    PlayBarAction(m, ctx, "Next");  // a file too short to hold a track
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(), "The program could not process this file");
    EXPECT_EQ(m.file.LoadedFile, folder.file("1.mid"));
    EXPECT_EQ(m.file.CurrentFile, folder.file("1.mid"));
}

TEST_F(Transport, StopDuringPlayAllLeavesTheIndexWhereItWas) {
    Current("/s/a.mid");
    m.player.PlayAllActive = true;
    m.player.PlayListIndex = 4;
    PlayBarAction(m, ctx, "Stop");
    EXPECT_EQ(m.player.PlayListIndex, 4);
    EXPECT_TRUE(m.player.PlayAllActive);
}

}  // namespace
}  // namespace kantibo
