#include <gtest/gtest.h>

#include <fstream>

#include "playback/Dispatchers.h"
#include "support/MainWindowFakes.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using test::CommandFixture;

TEST(PlayBarAction, PlayStartsTheClockAndThePlayer) {
    CommandFixture f;
    f.m.file.CurrentFile = "/a.mid";
    f.clock.now = "09:30:00";
    PlayBarAction(f.m, f.ctx, "Play");
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"play"}));
    EXPECT_FALSE(f.m.player.Stopped);
    EXPECT_EQ(f.m.player.PlayStartTime, "09:30:00");
    EXPECT_TRUE(f.window.timerRunning);
    EXPECT_TRUE(f.window.pressed[PlayBarButton::Play]);
    EXPECT_EQ(f.ui.status.back(), "Click Stop to terminate");
    EXPECT_EQ(f.ui.progress, (std::vector<int>{0}));
}

TEST(PlayBarAction, StopRewindsAndReleasesTheButtons) {
    CommandFixture f;
    f.m.file.CurrentFile = "/a.mid";
    f.m.player.ListPosText = "1/3  ";
    f.m.player.TotalTimeText = "2:10";
    for (auto b : {PlayBarButton::Play, PlayBarButton::Pause, PlayBarButton::Repeat}) f.window.pressed[b] = true;
    f.window.timerRunning = true;
    PlayBarAction(f.m, f.ctx, "Stop");
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"stop", "prev"}));
    EXPECT_TRUE(f.m.player.Stopped);
    EXPECT_FALSE(f.window.timerRunning);
    EXPECT_EQ(f.window.mainTime, "1/3  00:00 2:10");
    for (auto b : {PlayBarButton::Play, PlayBarButton::Pause, PlayBarButton::Repeat}) EXPECT_FALSE(f.window.pressed[b]);
}

TEST(PlayBarAction, WithNoCurrentEntryOnlyTheButtonsAreReleased) {
    CommandFixture f;
    f.window.pressed[PlayBarButton::Play] = true;
    f.window.pressed[PlayBarButton::Repeat] = true;
    for (const char* key : {"Play", "Stop", "Repeat"}) PlayBarAction(f.m, f.ctx, key);
    EXPECT_TRUE(f.player.commands.empty());
    EXPECT_FALSE(f.window.pressed[PlayBarButton::Play]);
    EXPECT_FALSE(f.window.pressed[PlayBarButton::Repeat]);
}

TEST(PlayBarAction, PauseKeepsTheClockRunningAndUnknownKeysDoNothing) {
    CommandFixture f;
    PlayBarAction(f.m, f.ctx, "Pause");
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"pause"}));
    EXPECT_TRUE(f.window.timerRunning);
    f.m.file.CurrentFile = "/a.mid";
    for (const char* key : {"play", "Batch", ""}) PlayBarAction(f.m, f.ctx, key);
    EXPECT_EQ(f.player.commands.size(), 1u);
}

TEST(ViewBarAction, RefusesWhatTheLoadedFileCannotShow) {
    struct Case {
        const char* loaded;
        bool style;
        bool audio;
        const char* key;
        const char* message;  // empty: the view opens
    };
    const Case cases[] = {
        {"", false, false, "Voices", "Please open a midi or style first"},
        {"/a.wav", false, true, "Vol", "This information is not available for audio files"},
        {"/a.wav", false, true, "Icons", ""},
        {"/a.mid", false, false, "Casm", "Available only for style files "},
        {"/a.mid", false, false, "OTS", "Available only for style files"},
        {"/a.vce", false, false, "Lyrics", "Available only for midi files "},
        {"/a.KAR", false, false, "Text", ""},
        {"/a.sty", true, false, "MFD", ""},
        {"/a.mid", false, false, "Pan", ""},
    };
    for (const auto& c : cases) {
        CommandFixture f;
        f.views.existing = {"frmVoiceView", "frmVolume", "frmIconView", "frmLyricView", "frmMfdView", "frmPanView"};
        f.m.file.LoadedFile = f.m.file.CurrentFile = c.loaded;
        f.m.file.IsStyle = c.style;
        f.m.file.IsAudio = c.audio;
        ViewBarAction(f.m, f.ctx, c.key);
        if (*c.message) {
            EXPECT_EQ(f.ui.messages, (std::vector<std::string>{c.message})) << c.key;
            EXPECT_TRUE(f.views.shown.empty()) << c.key;
        } else {
            EXPECT_TRUE(f.ui.messages.empty()) << c.key;
            EXPECT_EQ(f.views.shown, (std::vector<std::string>{ViewWindowForKey(c.key)})) << c.key;
        }
    }
}

TEST(ActionBarAction, SavingNeedsAFileAndExitClosesTheWindow) {
    CommandFixture f;
    ActionBarAction(f.m, f.ctx, "SaveAs");
    ActionBarAction(f.m, f.ctx, "Floppy");
    EXPECT_EQ(f.ui.messages, std::vector<std::string>(2, "Please open a midi or style first"));
    EXPECT_FALSE(f.window.closed);
    ActionBarAction(f.m, f.ctx, "Exit");
    EXPECT_TRUE(f.window.closed);
}

TEST(WriteListView, AppendsARowForASupportedFile) {
    test::TempFolder folder;
    CommandFixture f;
    std::string path = folder.file("Song.MID");
    std::ofstream(path, std::ios::binary) << std::string(1234, 'x');
    WriteListView(f.m, f.ctx, path, 7, true);
    ASSERT_EQ(f.playList.Count(), 1u);
    const PlayListRow& row = f.playList.Row(0);
    EXPECT_EQ(row.text, "007");
    EXPECT_EQ(row.SubItem(kSubFileName).text, "Song.MID");
    EXPECT_EQ(row.SubItem(kSubFolder).text, folder.path() + "/");
    EXPECT_EQ(row.SubItem(kSubSize).text, "1,234");
    EXPECT_EQ(row.SubItem(kSubDate).text.size(), 10u);
    for (int k = kSubTempo; k <= kSubVariations; ++k) EXPECT_EQ(row.SubItem(k).text, " ") << k;
    EXPECT_EQ(f.ui.status.back(), "Added item number 7");
}

TEST(WriteListView, SkipsOtherTypesAndMissingFilesSilently) {
    test::TempFolder folder;
    CommandFixture f;
    std::string text = folder.file("notes.txt");
    std::ofstream(text) << "x";
    WriteListView(f.m, f.ctx, text, 1, false);
    WriteListView(f.m, f.ctx, folder.file("gone.mid"), 2, false);
    EXPECT_TRUE(f.playList.Empty());
    EXPECT_TRUE(f.ui.messages.empty());
}

}  // namespace
}  // namespace kantibo
