/*
 * Tests how DropOnPlayList adds dropped files and folders to the play list. The tests build real
 * MIDI files in a temporary folder with Song, drop their paths, and then check several things: the
 * file-name column, the entry-number text, and the fake UI's status, cursor and question records.
 * In most tests the player counts as running, so a drop only appends rows. The last test sets
 * Stopped to true between its two drops to show the load that an idle player makes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "mainwindow/PlayListDrop.h"
#include "playback/PlayListRows.h"
#include "support/MainWindowFakes.h"
#include "support/MidiImageBuilder.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

namespace fs = std::filesystem;
using test::CommandFixture;

struct DropFixture : CommandFixture {
    DropFixture() { m.player.Stopped = false; }  // a play runs: the drop loads nothing

    // Writes a one-track MIDI image (a note on channel 0, held 480 ticks) at a path relative to
    // the temporary folder, creating any missing folders. It returns the full path, so a test can
    // both drop the file and compare against it.
    std::string Song(const std::string& relative) {
        const fs::path path = fs::path(folder.path()) / relative;
        fs::create_directories(path.parent_path());
        const auto bytes = test::MidiImageBuilder().track({test::NoteOn(0, 0, 60, 90), test::NoteOff(480, 0, 60),
                                                           test::EndOfTrack()}).build();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // Reads each row's file-name sub-item, in row order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < playList.Count(); ++i) names.push_back(playList.Row(i).SubItem(kSubFileName).text);
        return names;
    }
    // Reads each row's own text, which holds its entry number.
    std::vector<std::string> Numbers() const {
        std::vector<std::string> numbers;
        for (size_t i = 0; i < playList.Count(); ++i) numbers.push_back(playList.Row(i).text);
        return numbers;
    }

    test::TempFolder folder;
};

TEST(PlayListDrop, AFolderTreeWithALinkLoopAddsEachFileOnceOwnFilesFirst) {
    DropFixture f;
    f.Song("tree/b.mid");
    f.Song("tree/a.mid");
    f.Song("tree/sub/c.mid");
    f.Song("tree/.hidden.mid");          // hidden files are not listed
    f.Song("tree/.folder/d.mid");        // hidden folders are walked
    f.Song("outside/e.mid");
    // The first link points from inside tree back at tree, making a loop. The second leads to a
    // folder outside tree. The expected names show that no file is added twice and that e.mid,
    // reached only through the outside link, is not added.
    fs::create_directory_symlink(f.folder.file("tree"), f.folder.file("tree/sub/loop"));
    fs::create_directory_symlink(f.folder.file("outside"), f.folder.file("tree/elsewhere"));

    DropOnPlayList(f.m, f.ctx, std::vector<std::string>{f.folder.file("tree")});

    // a.mid and b.mid, the tree's own files in name order, come before the files of its
    // subfolders. .folder's d.mid comes before sub's c.mid, and .hidden.mid is absent.
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"a.mid", "b.mid", "d.mid", "c.mid"}));
    EXPECT_EQ(f.Numbers(), (std::vector<std::string>{"001", "002", "003", "004"}));
    EXPECT_EQ(f.ui.status.back(), "Ready to Play or Save");
    // The hourglass came and went.
    ASSERT_FALSE(f.ui.cursor.empty());
    EXPECT_TRUE(f.ui.cursor.front());
    EXPECT_FALSE(f.ui.cursor.back());
}

TEST(PlayListDrop, ARefusedFileKeepsItsEntryNumberAndNumbersFollowTheRows) {
    DropFixture f;
    // Twenty existing rows numbered 001 to 020, so the dropped files continue from 021.
    for (int i = 0; i < 20; ++i) {
        PlayListRow row;
        row.text = PlayListNumberText(i + 1);
        f.playList.Append(row);
    }
    const std::string text = f.folder.file("notes.txt");
    std::ofstream(text) << "not a song";
    // notes.txt is refused and gets no row, but it still uses up number 022. one.mid becomes 021
    // and two.mid becomes 023.
    DropOnPlayList(f.m, f.ctx, std::vector<std::string>{f.Song("one.mid"), text, f.Song("two.mid")});
    ASSERT_EQ(f.playList.Count(), 22u);
    EXPECT_EQ(f.playList.Row(20).text, "021");
    EXPECT_EQ(f.playList.Row(21).text, "023");
}

TEST(PlayListDrop, EntryNumbersGoPastTheSixteenBitRange) {
    DropFixture f;
    PlayListRow row;
    // 32767 unnumbered rows, so the dropped song lands at index 32767 and its number text must
    // reach "32768".
    for (int i = 0; i < 32767; ++i) f.playList.Append(row);
    DropOnPlayList(f.m, f.ctx, std::vector<std::string>{f.Song("late.mid")});
    ASSERT_EQ(f.playList.Count(), 32768u);
    EXPECT_EQ(f.playList.Row(32767).text, "32768");
}

TEST(PlayListDrop, AudioAndPadFilesAreAddedWithoutDetails) {
    DropFixture f;
    const std::string mp3 = f.folder.file("tune.mp3");
    const std::string pad = f.folder.file("drums.pad");
    std::ofstream(mp3) << "ID3";
    fs::copy_file(f.Song("pads.mid"), pad);
    const FileState flagsBefore = f.m.file;
    DropOnPlayList(f.m, f.ctx, std::vector<std::string>{mp3, pad, f.Song("song.mid")});
    ASSERT_EQ(f.playList.Count(), 3u);
    // A tempo cell of " " marks a row added without details. The mp3 and pad rows get it; song.mid
    // gets a real tempo.
    EXPECT_EQ(f.playList.Row(0).SubItem(kSubTempo).text, " ");
    EXPECT_EQ(f.playList.Row(1).SubItem(kSubTempo).text, " ");
    EXPECT_NE(f.playList.Row(2).SubItem(kSubTempo).text, " ");
    // The loaded file's kind is not the kind of the rows dropped.
    EXPECT_EQ(f.m.file.IsAudio, flagsBefore.IsAudio);
    EXPECT_EQ(f.m.file.IsPad, flagsBefore.IsPad);
}

TEST(PlayListDrop, AHundredItemsAskToHideDetailsOnceBeforeAnyIsAdded) {
    struct Case {
        size_t items;
        size_t questions;
    };
    // 99 items ask nothing and 100 ask once. None of the paths exist, so the question depends only
    // on the count of dropped items and comes before any of them is read.
    for (const Case c : {Case{99, 0}, Case{100, 1}}) {
        SCOPED_TRACE(c.items);
        DropFixture f;
        std::vector<std::string> items;
        for (size_t i = 0; i < c.items; ++i) items.push_back(f.folder.file("gone" + std::to_string(i) + ".mid"));
        DropOnPlayList(f.m, f.ctx, items);
        EXPECT_EQ(f.ui.questions.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(f.ui.questions[0], kHideDetailsQuestion);
        }
    }
}

TEST(PlayListDrop, ANoIsAskedAgainAtTheNextLargeFolderAndAYesHidesDetailsForTheRest) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        DropFixture f;
        const std::string song = f.Song("source.mid");
        for (const char* sub : {"big1", "big2"}) {
            fs::create_directories(f.folder.file(sub));
            for (int i = 0; i < 100; ++i) fs::copy_file(song, f.folder.file(std::string(sub) + "/s" + std::to_string(i) + ".mid"));
        }
        // Each folder holds exactly 100 songs. Answering No to both means the question comes again
        // for big2 and details stay shown. Answering Yes means one question, the hide-details box
        // ticked, and row 199 (the last of big2) without details.
        f.ui.answers = {yes, yes};
        DropOnPlayList(f.m, f.ctx, std::vector<std::string>{f.folder.file("big1"), f.folder.file("big2")});
        ASSERT_EQ(f.playList.Count(), 200u);
        EXPECT_EQ(f.ui.questions.size(), yes ? 1u : 2u);
        EXPECT_EQ(f.ui.hideDetailsTicked, yes ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(f.playList.Row(199).SubItem(kSubTempo).text == " ", yes);
    }
}

TEST(PlayListDrop, AnIdlePlayerLoadsTheFirstEntryAndDroppedTextAddsNothing) {
    DropFixture f;
    f.m.player.PlayListIndex = 5;
    // Dropped text adds no row, yet PlayListIndex still goes from 5 to 0.
    DropOnPlayList(f.m, f.ctx, std::nullopt);
    EXPECT_EQ(f.m.player.PlayListIndex, 0);
    EXPECT_TRUE(f.playList.Empty());

    f.m.player.Stopped = true;
    // With the player stopped, the drop selects row 0 and "Next" loads first.mid, leaving
    // PlayListIndex at 1.
    DropOnPlayList(f.m, f.ctx, std::vector<std::string>{f.Song("first.mid"), f.Song("second.mid")});
    EXPECT_EQ(f.playList.Selected(), std::optional<size_t>(0));
    EXPECT_EQ(f.m.player.PlayListIndex, 1) << "\"Next\" made the first entry current";
    EXPECT_EQ(f.m.file.CurrentFile, f.folder.file("first.mid"));
}

}  // namespace
}  // namespace kantibo
