/*
 * Exercises the play-list window's commands through PlayListAction: deleting the selected or
 * checked rows, moving a row up or down, clearing, and opening the batch view. Each row carries a
 * three-digit, 1-based number in its text and the file name in a sub-item. Names joins the two so
 * one comparison checks both order and renumbering. After each change, the tests check which file
 * is loaded, PlayListIndex and what reached the player, and these differ by whether the player is
 * stopped.
 */
#include <gtest/gtest.h>

#include "playback/Dispatchers.h"
#include "playback/PlaybackFixture.h"

namespace kantibo {
namespace {

using namespace test;

// Rows "001" to "00n" for songs 1.mid .. n.mid in the temporary folder.
class PlayListCommands : public ::testing::Test, protected PlaybackFixture {
protected:
    // Adds 1.mid to n.mid in order, so row i counted from 0 holds (i+1).mid.
    void Songs(int count) {
        for (int i = 1; i <= count; ++i) Add(Write(std::to_string(i) + ".mid", TenMeasureSong()));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& row : playList.Rows()) names.push_back(row.text + ":" + row.SubItem(kSubFileName).text);
        return names;
    }
};

TEST_F(PlayListCommands, DelRemovesTheSelectedRowRenumbersAndLoadsTheFirstWhenStopped) {
    Songs(5);
    playList.Select(2);
    // Selection 2 is 3.mid. The rows after it are renumbered 003 and 004, and with the player
    // stopped the first row is selected and loaded, which gives PlayListIndex 1.
    PlayListAction(m, ctx, "Del");
    EXPECT_EQ(Names(), (std::vector<std::string>{"001:1.mid", "002:2.mid", "003:4.mid", "004:5.mid"}));
    EXPECT_EQ(playList.Selected(), std::optional<size_t>(0));
    EXPECT_EQ(m.file.LoadedFile, folder.file("1.mid"));
    EXPECT_EQ(m.player.PlayListIndex, 1);
}

TEST_F(PlayListCommands, DelWhilePlayingKeepsThePlay) {
    Songs(3);
    m.player.Stopped = false;
    m.file.CurrentFile = m.file.LoadedFile = folder.file("3.mid");
    m.player.PlayListIndex = 3;
    playList.Select(1);
    // While a file plays, Del leaves the loaded file and the player alone and only resets
    // PlayListIndex to 0.
    PlayListAction(m, ctx, "Del");
    EXPECT_EQ(playList.Count(), 2u);
    EXPECT_EQ(m.player.PlayListIndex, 0);
    EXPECT_EQ(m.file.LoadedFile, folder.file("3.mid"));
    EXPECT_TRUE(player.commands.empty());
}

TEST_F(PlayListCommands, DelOfTheLastRowForgetsTheFileButNotThePlayer) {
    Songs(1);
    m.file.CurrentFile = m.file.LoadedFile = folder.file("1.mid");
    ui.fileName = ui.songName = "shown";
    m.player.PlayListIndex = 1;
    playList.Select(0);
    // Removing the only row clears the current file, the loaded file and their display, but sends
    // nothing to the player.
    PlayListAction(m, ctx, "Del");
    EXPECT_TRUE(playList.Empty());
    EXPECT_EQ(m.file.CurrentFile, "");
    EXPECT_EQ(m.file.LoadedFile, "");
    EXPECT_EQ(ui.fileName, "");
    EXPECT_EQ(ui.songName, "");
    EXPECT_EQ(m.player.PlayListIndex, 0);
    EXPECT_TRUE(player.commands.empty());
    PlayListAction(m, ctx, "Del");  // on an empty list: nothing
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlayListCommands, DelCkRemovesTheCheckedRowsWithTheirChecks) {
    Songs(5);
    m.player.Stopped = false;
    playList.SetChecked(1, true);
    playList.SetChecked(3, true);
    // Rows 1 and 3, holding 2.mid and 4.mid, are removed, and the remaining rows lose their
    // checks.
    PlayListAction(m, ctx, "DelCk");
    EXPECT_EQ(Names(), (std::vector<std::string>{"001:1.mid", "002:3.mid", "003:5.mid"}));
    for (const auto& row : playList.Rows()) EXPECT_FALSE(row.checked);
}

TEST_F(PlayListCommands, DelCkWithNothingCheckedStillRenumbersAndLoads) {
    Songs(2);
    PlayListRow row = playList.Row(1);
    row.text = "009";
    playList.SetRow(1, row);
    // With no row checked, DelCk still rewrites every row number, turning the forced 009 back into
    // 002, and loads the first file.
    PlayListAction(m, ctx, "DelCk");
    EXPECT_EQ(Names(), (std::vector<std::string>{"001:1.mid", "002:2.mid"}));
    EXPECT_EQ(m.file.LoadedFile, folder.file("1.mid"));
}

TEST_F(PlayListCommands, UpAndDownMoveTheEntryWithItsCheckAndMarks) {
    Songs(4);
    PlayListRow marked = playList.Row(3);
    marked.checked = true;
    marked.bold = true;
    marked.SubItem(kSubFileName).colour = kPlayListRed;
    playList.SetRow(3, marked);
    playList.Select(3);

    // Up swaps the selected row with the one above and carries its check, bold and colour along.
    // The selection follows the row, and PlayListIndex becomes its old 1-based position, 4.
    PlayListAction(m, ctx, "Up");
    EXPECT_EQ(Names(), (std::vector<std::string>{"001:1.mid", "002:2.mid", "003:4.mid", "004:3.mid"}));
    EXPECT_TRUE(playList.Row(2).checked);
    EXPECT_TRUE(playList.Row(2).bold);
    EXPECT_EQ(playList.Row(2).SubItem(kSubFileName).colour, std::optional<uint32_t>(kPlayListRed));
    EXPECT_FALSE(playList.Row(3).checked || playList.Row(3).bold || playList.Row(3).SubItem(kSubFileName).colour);
    EXPECT_EQ(playList.Selected(), std::optional<size_t>(2));
    EXPECT_EQ(m.player.PlayListIndex, 4);  // where it came from

    // Up moves the row to row 1 counted from 0, and Down moves it back to row 2. PlayListIndex
    // then holds 2, the 1-based position before Down.
    PlayListAction(m, ctx, "Up");
    PlayListAction(m, ctx, "Down");
    EXPECT_EQ(Names(), (std::vector<std::string>{"001:1.mid", "002:2.mid", "003:4.mid", "004:3.mid"}));
    EXPECT_TRUE(playList.Row(2).checked);
    EXPECT_EQ(m.player.PlayListIndex, 2);

    // "DelCk" now removes the file that was checked, not the one in its old place.
    PlayListAction(m, ctx, "DelCk");
    EXPECT_EQ(Names(), (std::vector<std::string>{"001:1.mid", "002:2.mid", "003:3.mid"}));
}

TEST_F(PlayListCommands, UpAtTheTopDownAtTheBottomAndNoSelectionChangeNoRows) {
    Songs(3);
    const auto before = Names();
    playList.Select(0);
    // At the edges nothing moves, but PlayListIndex is still set from the selection: 1 at the top
    // and 3 at the bottom. Without a selection, Down changes nothing.
    PlayListAction(m, ctx, "Up");
    EXPECT_EQ(m.player.PlayListIndex, 1);
    playList.Select(2);
    PlayListAction(m, ctx, "Down");
    EXPECT_EQ(m.player.PlayListIndex, 3);
    playList.Select(std::nullopt);
    m.player.PlayListIndex = 7;
    PlayListAction(m, ctx, "Down");
    EXPECT_EQ(m.player.PlayListIndex, 7);
    EXPECT_EQ(Names(), before);
}

TEST_F(PlayListCommands, ClearWhileStoppedKeepsTheViews) {
    Songs(2);
    views.existing = views.loaded = {"frmVolume"};
    m.file.CurrentFile = m.file.LoadedFile = folder.file("1.mid");
    ui.playListFile = "x.plx";
    ui.icon = "icon";
    window.mainTime = "1/2  00:00 0:19";
    // While stopped, Clear empties the list, file names, play-list name, icons and time display,
    // unloads no view and sends no player command.
    PlayListAction(m, ctx, "Clear");
    EXPECT_TRUE(playList.Empty());
    EXPECT_TRUE(views.unloaded.empty());
    EXPECT_TRUE(player.commands.empty());
    EXPECT_EQ(ui.playListFile, "");
    EXPECT_EQ(ui.status.back(), "Click Add or Drag files to the PlayList window");
    EXPECT_EQ(m.file.LoadedFile, "");
    EXPECT_EQ(m.file.CurrentFile, "");
    EXPECT_EQ(ui.iconsCleared, 1);
    EXPECT_EQ(window.mainTime, "");
}

TEST_F(PlayListCommands, ClearWhilePlayingStopsAndClosesTheViews) {
    Songs(1);
    views.existing = views.loaded = {"frmVolume", "frmVoiceView", "frmPad"};
    m.file.CurrentFile = m.file.LoadedFile = folder.file("1.mid");
    m.player.Stopped = false;
    PlayListAction(m, ctx, "Clear");
    // While playing, Clear sends stop and then prev. Of the loaded views it unloads frmVolume and
    // frmPad, while frmVoiceView stays loaded.
    EXPECT_EQ(player.commands, (std::vector<std::string>{"stop", "prev"}));
    EXPECT_EQ(views.unloaded, (std::vector<std::string>{"frmVolume", "frmPad"}));
    EXPECT_TRUE(views.loaded.contains("frmVoiceView"));
}

TEST_F(PlayListCommands, BatchNeedsRowsAndFindDoesNothing) {
    views.existing = {"frmBatch"};
    // On an empty list Batch only shows a message. With a row present, it shows frmBatch.
    PlayListAction(m, ctx, "Batch");
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Please select some files for processing first"}));
    EXPECT_TRUE(views.shown.empty());
    Songs(1);
    PlayListAction(m, ctx, "Batch");
    EXPECT_EQ(views.shown, (std::vector<std::string>{"frmBatch"}));
    const auto before = Names();
    // Keys must match exactly: Find, a lower-case del and an empty key change no row and add no
    // message.
    for (const char* key : {"Find", "del", ""}) PlayListAction(m, ctx, key);
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace kantibo
