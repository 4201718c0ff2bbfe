/*
 * Covers saving and loading play lists. PlayListFileText turns the rows into file text,
 * SplitPlayListFile breaks text into lines, and the Save and Load actions tie both to the file
 * dialogs, the disk and the loaded file. A saved list holds one full path per line, each ending in
 * CRLF, followed by an empty line. Loading keeps only lines that end with a line end and name an
 * existing file. A dialog with no path set acts as cancelled, and the refused-save tests pin that
 * the target file, PlayListFolder and the shown list name stay unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/FileIo.h"
#include "playback/Dispatchers.h"
#include "playback/PlayListFiles.h"
#include "playback/PlaybackFixture.h"

namespace kantibo {
namespace {

using namespace test;

// Reads a file back as text so it can be compared with expected strings directly.
std::string FileText(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

class PlayListFiles : public ::testing::Test, protected PlaybackFixture {
protected:
    // Joins each row's number and full path, which is what a round trip must keep.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& row : playList.Rows()) paths.push_back(row.text + " " + row.Path());
        return paths;
    }
};

TEST_F(PlayListFiles, TheFileIsOnePathPerLineAndAnEmptyLine) {
    PlayListRow a, b;
    a.SubItem(kSubFolder).text = "/m/";
    a.SubItem(kSubFileName).text = "a.mid";
    b.SubItem(kSubFolder).text = "/m/";
    b.SubItem(kSubFileName).text = "b.sty";
    playList.Append(a);
    playList.Append(b);
    // A row's path is the folder sub-item followed by the file name. An empty list still writes
    // the final line end.
    EXPECT_EQ(PlayListFileText(playList), "/m/a.mid\r\n/m/b.sty\r\n\r\n");
    EXPECT_EQ(PlayListFileText(PlayList{}), "\r\n");
}

TEST_F(PlayListFiles, ReadingUsesOnlyWhatEndsWithALineEnd) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
        size_t pieces;
    };
    // The last piece is whatever follows the final line end. Text with no line end after it is
    // counted but not used, and empty input gives one empty piece. Empty lines are kept, and a
    // bare LF also ends a line.
    const Case cases[] = {
        {"/a.mid\r\n/b.mid\r\n/c.mid", {"/a.mid", "/b.mid"}, 3},
        {"/a.mid\r\n\r\n\r\n/b.mid\r\n\r\n", {"/a.mid", "", "", "/b.mid", ""}, 6},
        {"/a.mid\n/b.mid\n", {"/a.mid", "/b.mid"}, 3},
        {"", {}, 1},
    };
    for (const Case& c : cases) {
        const auto pieces = SplitPlayListFile(c.text);
        EXPECT_EQ(pieces.lines, c.lines) << c.text;
        EXPECT_EQ(pieces.pieceCount, c.pieces) << c.text;
    }
}

TEST_F(PlayListFiles, ARoundTripKeepsNamesWithBlanksAndNonAsciiLetters) {
    // Folder and file names with blanks and non-ASCII letters must survive both the write and the
    // read.
    std::filesystem::create_directory(folder.file("Lieder für Ö"));
    const std::string first = Write("Lieder für Ö/Grüß Gott.mid", TenMeasureSong());
    const std::string second = Write("Ünïcode Stýle ☃.sty", FourSectionStyle());
    const std::string third = Write("a b.wav", WaveBytes());
    for (const auto& path : {first, second, third}) Add(path);
    playList.SetChecked(0, true);
    playList.SetBold(1, true);
    // Row numbers and paths are taken before saving and compared after Load. The check and bold
    // marks set here are not stored in the file.
    const auto saved = Paths();

    dialogs.chosenPath = folder.file("My List.plx");
    PlayListAction(m, ctx, "Save");
    // The remembered folder ends with a separator, and the list name shown is the file name alone.
    EXPECT_EQ(FileText(folder.file("My List.plx")), first + "\r\n" + second + "\r\n" + third + "\r\n\r\n");
    EXPECT_EQ(m.file.PlayListFolder, folder.path() + "/");
    EXPECT_EQ(ui.playListFile, "My List.plx");
    EXPECT_EQ(playList.Selected(), std::optional<size_t>(2));

    PlayListAction(m, ctx, "Clear");
    dialogs.openPath = folder.file("My List.plx");
    PlayListAction(m, ctx, "Load");

    // Load rebuilds the same rows without checks, loads the first entry and marks only that row
    // bold.
    EXPECT_EQ(Paths(), saved);
    for (const auto& row : playList.Rows()) EXPECT_FALSE(row.checked);
    // The open dialog starts in the folder of the last save and uses the .plx filter.
    EXPECT_EQ(dialogs.openDialogs.back(), folder.path() + "/|PlayList Files (*.plx)|*plx|");
    EXPECT_EQ(ui.playListFile, "My List.plx");
    EXPECT_EQ(ui.status.back(), "Ready. Click Play, Save or any View bar button");
    EXPECT_EQ(m.file.LoadedFile, first);  // the first entry is loaded
    EXPECT_TRUE(playList.Row(0).bold);
    EXPECT_FALSE(playList.Row(1).bold);
}

TEST_F(PlayListFiles, MissingFilesAndEmptyLinesAddNoRow) {
    const std::string a = Write("a.mid", TenMeasureSong());
    const std::string c = Write("c.mid", TenMeasureSong());
    WriteFileAtomically(folder.file("l.plx"), a + "\r\n\r\n" + folder.file("gone.mid") + "\r\n" + c + "\r\n" +
                                                  folder.file("last.mid"));
    Write("last.mid", TenMeasureSong());  // exists, but its line has no line end
    dialogs.openPath = folder.file("l.plx");
    PlayListAction(m, ctx, "Load");
    // Empty lines add no row and no number, but the missing gone.mid still uses 002, so c.mid is
    // 003. last.mid exists, but its line has no line end and is skipped.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"001 " + a, "003 " + c}));
}

TEST_F(PlayListFiles, ACancelledLoadKeepsTheListAndTheLoadedFile) {
    Add(Write("a.mid", TenMeasureSong()));
    PlayBarAction(m, ctx, "Next");
    m.player.Stopped = false;
    player.commands.clear();
    ui.playListFile = "old.plx";
    // No openPath is set, so the dialog is cancelled and the list, loaded file, index and player
    // stay as they were.
    PlayListAction(m, ctx, "Load");
    EXPECT_EQ(playList.Count(), 1u);
    EXPECT_EQ(ui.playListFile, "old.plx");
    EXPECT_EQ(m.file.LoadedFile, folder.file("a.mid"));
    EXPECT_EQ(m.player.PlayListIndex, 1);
    EXPECT_TRUE(player.commands.empty());
}

TEST_F(PlayListFiles, LoadingWhilePlayingStopsAndLoadsTheFirstEntry) {
    Add(Write("old.mid", TenMeasureSong()));
    PlayBarAction(m, ctx, "Next");
    PlayBarAction(m, ctx, "Play");
    const std::string fresh = Write("new.mid", TenMeasureSong());
    WriteFileAtomically(folder.file("n.plx"), fresh + "\r\n\r\n");
    dialogs.openPath = folder.file("n.plx");
    player.commands.clear();
    PlayListAction(m, ctx, "Load");
    ASSERT_GE(player.commands.size(), 2u);
    // Loading stops the playing file first and then loads the list's first entry.
    EXPECT_EQ(player.commands[0], "stop");
    EXPECT_TRUE(m.player.Stopped);
    EXPECT_EQ(m.file.LoadedFile, fresh);
}

TEST_F(PlayListFiles, NinetyNineRowsSavedAskAboutDetailsWhenLoaded) {
    const std::string song = Write("a.mid", TenMeasureSong());
    // 98 rows load without a question, while 99 rows ask one question when details are shown.
    for (int rows : {98, 99}) {
        std::string text;
        for (int i = 0; i < rows; ++i) text += song + "\r\n";
        WriteFileAtomically(folder.file("big.plx"), text + "\r\n");
        ui.questions.clear();
        ui.hideDetails = false;
        dialogs.openPath = folder.file("big.plx");
        PlayListAction(m, ctx, "Load");
        EXPECT_EQ(ui.questions.size(), rows == 99 ? 1u : 0u) << rows;
        EXPECT_EQ(playList.Count(), static_cast<size_t>(rows));
    }
}

TEST_F(PlayListFiles, ReplacingAFileAsksFirst) {
    Add(Write("a.mid", TenMeasureSong()));
    const std::string target = folder.file("old.plx");
    WriteFileAtomically(target, std::string("old\r\n"));
    dialogs.chosenPath = target;
    // Declining the replace question leaves the old contents and the remembered folder untouched.
    // Accepting it writes the new list.
    dialogs.answerOk = false;
    PlayListAction(m, ctx, "Save");
    EXPECT_EQ(dialogs.questions, (std::vector<std::string>{"This will replace existing file"}));
    EXPECT_EQ(FileText(target), "old\r\n");
    EXPECT_EQ(m.file.PlayListFolder, "");

    dialogs.answerOk = true;
    PlayListAction(m, ctx, "Save");
    EXPECT_EQ(FileText(target), folder.file("a.mid") + "\r\n\r\n");
}

TEST_F(PlayListFiles, SaveDialogStartsInTheFolderOfTheLastSave) {
    m.file.PlayListFolder = "/lists/";
    PlayListAction(m, ctx, "Save");  // cancelled
    // The dialog gets its starting folder, the default name PlayList.plx and the filter in one
    // string.
    EXPECT_EQ(dialogs.saveDialogs, (std::vector<std::string>{"/lists/|PlayList.plx|PlayList Files (*.plx)|*plx|"}));
    EXPECT_EQ(ui.playListFile, "");
}

TEST_F(PlayListFiles, AFailedSaveIsReportedAndChangesNothing) {
    Add(Write("a.mid", TenMeasureSong()));
    // A folder of that name cannot be replaced by a file, whoever runs this.
    const std::string taken = folder.file("list.plx");
    std::filesystem::create_directory(taken);
    Write("list.plx/keep.mid", TenMeasureSong());
    dialogs.chosenPath = taken;
    PlayListAction(m, ctx, "Save");
    EXPECT_EQ(ui.messages.size(), 1u);
    // The failed save reports one message and leaves the folder, its content, the remembered
    // folder and the list name as they were.
    EXPECT_TRUE(std::filesystem::is_directory(taken));
    EXPECT_TRUE(std::filesystem::exists(taken + "/keep.mid"));
    EXPECT_EQ(m.file.PlayListFolder, "");
    EXPECT_EQ(ui.playListFile, "");
}

TEST_F(PlayListFiles, SavingIntoAMissingFolderIsReportedToo) {
    Add(Write("a.mid", TenMeasureSong()));
    dialogs.chosenPath = folder.file("no such folder/list.plx");
    PlayListAction(m, ctx, "Save");
    ASSERT_EQ(ui.messages.size(), 1u);
    // The one message includes PlayListAction, and nothing from the attempt is remembered.
    EXPECT_NE(ui.messages[0].find("PlayListAction"), std::string::npos);
    EXPECT_EQ(ui.playListFile, "");
    EXPECT_EQ(m.file.PlayListFolder, "");
}

// A read-only play list is refused as a read-only song or style is, not
// replaced by the write through a temporary file.
TEST_F(PlayListFiles, AReadOnlyPlayListIsRefusedLikeAReadOnlySong) {
    Add(Write("a.mid", TenMeasureSong()));
    const std::string target = folder.file("locked.plx");
    WriteFileAtomically(target, std::string("old\r\n"));
    // Only read permissions remain, so the save must give the read-only message and leave the old
    // contents in place.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    dialogs.chosenPath = target;
    PlayListAction(m, ctx, "Save");
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"File may have read-only attribute. Change attribute or choose another name."}));
    EXPECT_EQ(FileText(target), "old\r\n");
    EXPECT_EQ(ui.playListFile, "");
}

}  // namespace
}  // namespace kantibo
