/*
 * Tests how adding files fills the play list's rows. WriteListView writes one row for a file: its
 * number, name, folder, size and the details read from the file. PlayListAction "Add" takes files
 * from the fake open dialog, and the tests show it skipping text and document files. Each test
 * works on a PlaybackFixture's fake window, dialogs and player, then reads the rows back through
 * the PlayList and the recorded messages, warnings, questions and cursor. Loading the first added
 * file happens only while the player is stopped, and reading details must not disturb the loaded
 * song's state.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "playback/Dispatchers.h"
#include "playback/PlayListRows.h"
#include "playback/PlaybackFixture.h"

namespace kantibo {
namespace {

using namespace test;

// Mixing PlaybackFixture into the test gives each test a fresh temporary folder, play list and set
// of fakes.
class PlayListRows : public ::testing::Test, protected PlaybackFixture {};

TEST_F(PlayListRows, DetailsOfASongFillTheRow) {
    // At 480 ticks a quarter, tempo 500000 microseconds a quarter is 120 beats a minute, and the
    // denominator 2 is the power of two that gives "3/4".
    const std::string song = Write("Tune.mid", MidiImageBuilder(480)
                                                   .track({TimeSignature(0, 3, 2), Tempo(0, 500000),
                                                           KeySignature(0, 2, false), NoteOn(0, 0, 60, 100),
                                                           NoteOff(480, 0, 60), EndOfTrack()})
                                                   .build());
    // Number 4 is shown zero-padded to three digits as "004"; false leaves details visible.
    WriteListView(m, ctx, song, 4, false);

    ASSERT_EQ(playList.Count(), 1u);
    const PlayListRow& row = playList.Row(0);
    EXPECT_EQ(row.text, "004");
    EXPECT_EQ(row.SubItem(kSubFileName).text, "Tune.mid");
    EXPECT_EQ(row.SubItem(kSubFolder).text, folder.path() + "/");
    // The loop walks kSubTempo to kSubVariations as consecutive columns, so this list must follow
    // their order.
    const std::vector<std::string> details = {"120", "3/4", "D/Bm", "None", "No", "0", "NA"};
    for (int k = kSubTempo; k <= kSubVariations; ++k)
        EXPECT_EQ(row.SubItem(k).text, details[static_cast<size_t>(k - kSubTempo)]) << k;
    // No colour means the default text colour; red is kept for files whose details could not be
    // read.
    EXPECT_FALSE(row.SubItem(kSubFileName).colour);
    EXPECT_FALSE(ui.warning);
    EXPECT_EQ(ui.status.back(), "Added item number 4");
}

TEST_F(PlayListRows, FilesWhoseDetailsCannotBeReadAreRedAndSelected) {
    // Both extensions are accepted types, but an empty file and forty 'x' bytes give nothing to
    // parse.
    const std::string empty = Write("empty.mid", {});
    const std::string text = Write("notmidi.kar", Bytes(40, 'x'));
    WriteListView(m, ctx, empty, 1, false);
    WriteListView(m, ctx, text, 2, false);

    ASSERT_EQ(playList.Count(), 2u);
    // The empty file's size column is blank because a size of 0 is shown as "" (see
    // SizesAreGrouped).
    EXPECT_EQ(playList.Row(0).SubItem(kSubSize).text, "");
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(playList.Row(i).SubItem(kSubFileName).colour, std::optional<uint32_t>(kPlayListRed));
        EXPECT_EQ(playList.Row(i).SubItem(kSubTempo).text, "");
    }
    // The last failing row, index 1, ends up selected.
    EXPECT_EQ(playList.Selected(), std::optional<size_t>(1));
}

// Styles cut short inside one of their texts, added together: each row is
// red, and each file gets the message loading gives a damaged file, never a
// report of an inner fault.
TEST_F(PlayListRows, TruncatedStylesAreRedWithTheFileLevelMessage) {
    const Bytes style = FourSectionStyle();
    for (const char* marker : {"Main A", "Main B", "Main C", "Main D"}) {
        // Each file is cut two bytes into its marker text, so the damage lies inside a text; "Main
        // A" yields the name "A.sty".
        const auto at = static_cast<size_t>(OffsetOf(style, marker));
        dialogs.openPaths.push_back(Write(std::string(marker).substr(5) + ".sty", Bytes(style.begin(), style.begin() + static_cast<std::ptrdiff_t>(at + 2))));
    }
    ui.SetHideFileDetails(false);
    // While the player is not stopped, Add only appends, so no load adds its own messages to
    // ui.messages.
    m.player.Stopped = false;  // nothing is loaded while adding
    PlayListAction(m, ctx, "Add");
    ASSERT_EQ(playList.Count(), 4u);
    for (size_t row = 0; row < 4; ++row)
        EXPECT_EQ(playList.Row(row).SubItem(kSubFileName).colour, std::optional<uint32_t>(kPlayListRed)) << row;
    EXPECT_EQ(ui.messages, std::vector<std::string>(4, "The program could not process this file"));
}

TEST_F(PlayListRows, AudioAndHiddenDetailsAreBlankAndNeverRed) {
    const std::string wave = Write("take.wav", WaveBytes());
    dialogs.openPaths = {wave};
    PlayListAction(m, ctx, "Add");
    ASSERT_EQ(playList.Count(), 1u);
    // Audio rows show a single space, unlike the empty text of unreadable files, and stay
    // uncoloured.
    for (int k = kSubTempo; k <= kSubVariations; ++k) EXPECT_EQ(playList.Row(0).SubItem(k).text, " ");
    EXPECT_FALSE(playList.Row(0).SubItem(kSubFileName).colour);
}

TEST_F(PlayListRows, ASongWithoutTimeSignatureWarns) {
    const std::string song = Write("a.mid", MidiImageBuilder().track({NoteOn(0, 0, 60, 1), EndOfTrack()}).build());
    WriteListView(m, ctx, song, 5, false);
    // A missing time signature shows "0/0", and the warning names the row number 5 given above.
    EXPECT_EQ(playList.Row(0).SubItem(kSubTimeSignature).text, "0/0");
    EXPECT_EQ(ui.warning, std::optional<std::string>("Item 5 has no Time Signature"));
}

// A song without a tempo event plays at 120 quarter notes a minute: its row
// shows that tempo, in the beat of its time signature, before the song is
// loaded and after, so sorting by tempo does not depend on what was loaded.
TEST(PlayListRowTempo, ASongWithoutTempoShowsTheSameTempoBeforeAndAfterLoading) {
    struct Case {
        const char* name;
        std::vector<Event> head;
        const char* tempo;
    };
    // The shown tempo counts the time signature's beat: 120 quarters a minute is 240 eighths in
    // 6/8 and 60 halves in 2/2.
    const Case cases[] = {
        {"no time signature", {}, "120"},
        {"4/4", {TimeSignature(0, 4, 2)}, "120"},
        {"6/8", {TimeSignature(0, 6, 3)}, "240"},
        {"2/2", {TimeSignature(0, 2, 1)}, "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case keeps each song at row 0 with number 1 and starts from a
        // stopped player.
        PlaybackFixture f;
        std::vector<Event> events = c.head;
        events.push_back(NoteOn(0, 0, 60, 100));
        events.push_back(NoteOff(480, 0, 60));
        events.push_back(EndOfTrack());
        const std::string song = f.Write("NoTempo.mid", MidiImageBuilder(480).track(events).build());

        WriteListView(f.m, f.ctx, song, 1, false);
        EXPECT_EQ(f.playList.Row(0).SubItem(kSubTempo).text, c.tempo);

        // "Next" loads the only row; rowDetails, keyed by row number 1, holds what the row shows
        // once loaded.
        PlayBarAction(f.m, f.ctx, "Next");
        ASSERT_EQ(f.m.file.LoadedFile, song);
        ASSERT_TRUE(f.ui.rowDetails.contains(1));
        EXPECT_EQ(f.ui.rowDetails.at(1).at(kSubTempo), c.tempo);
    }
}

TEST_F(PlayListRows, SizesAreGrouped) {
    EXPECT_EQ(PlayListSizeText(0), "");
    EXPECT_EQ(PlayListSizeText(999), "999");
    // Thousands are grouped with commas: 1234567 becomes "1,234,567".
    EXPECT_EQ(PlayListSizeText(1234567), "1,234,567");
}

TEST_F(PlayListRows, AddingTheFirstFilesWhileStoppedLoadsTheFirst) {
    const std::string a = Write("a.mid", TenMeasureSong());
    const std::string b = Write("b.mid", TenMeasureSong());
    dialogs.openPaths = {a, b, folder.file("notes.txt")};
    m.file.CurrentFolder = "/start/";

    PlayListAction(m, ctx, "Add");

    // The first 33 characters are the title, the start folder and their separators; the filter
    // after them is not checked.
    EXPECT_EQ(dialogs.openDialogs.at(0).substr(0, 33), "Select one or more files|/start/|");
    // Taken from the last name to the first; the text file used up a number.
    ASSERT_EQ(playList.Count(), 2u);
    EXPECT_EQ(playList.Row(0).text, "002");
    EXPECT_EQ(playList.Row(0).SubItem(kSubFileName).text, "b.mid");
    EXPECT_EQ(playList.Row(1).text, "003");
    // The current folder follows the chosen files, ending in a slash.
    EXPECT_EQ(m.file.CurrentFolder, folder.path() + "/");
    // The first row, b.mid, is the one loaded because the player was stopped when the files were
    // added.
    EXPECT_EQ(m.file.LoadedFile, folder.file("b.mid"));
    EXPECT_EQ(m.player.PlayListIndex, 1);
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(PlayListRows, AddingWhilePlayingOnlyAppends) {
    m.player.Stopped = false;
    m.file.CurrentFile = m.file.LoadedFile = "/old.mid";
    dialogs.openPaths = {Write("a.mid", TenMeasureSong())};
    PlayListAction(m, ctx, "Add");
    EXPECT_EQ(playList.Count(), 1u);
    EXPECT_EQ(m.file.LoadedFile, "/old.mid");
    // No player command is sent, so the playing song is left alone.
    EXPECT_TRUE(player.commands.empty());
}

TEST_F(PlayListRows, OnlyFilesOfOtherTypesAddNothingAndReportNothing) {
    dialogs.openPaths = {Write("a.txt", {1}), Write("b.doc", {1})};
    PlayListAction(m, ctx, "Add");
    EXPECT_TRUE(playList.Empty());
    EXPECT_TRUE(ui.messages.empty());
    // The busy cursor is shown and then restored even when nothing is added.
    EXPECT_EQ(ui.cursor, (std::vector<bool>{true, false}));
}

TEST_F(PlayListRows, AHundredFilesAskOnceWhetherToHideDetails) {
    // 99 and 100 straddle the threshold: only 100 files ask, and the answer true hides details, so
    // tempo shows " " instead of "120".
    for (int count : {99, 100}) {
        PlaybackFixture f;
        f.m.player.Stopped = false;  // nothing is loaded meanwhile
        for (int i = 0; i < count; ++i)
            f.dialogs.openPaths.push_back(f.Write("s" + std::to_string(i) + ".mid", TenMeasureSong()));
        f.ui.answers = {true};
        PlayListAction(f.m, f.ctx, "Add");
        EXPECT_EQ(f.playList.Count(), static_cast<size_t>(count));
        EXPECT_EQ(f.ui.questions.size(), count == 100 ? 1u : 0u);
        EXPECT_EQ(f.ui.hideDetails, count == 100);
        EXPECT_EQ(f.playList.Row(0).SubItem(kSubTempo).text, count == 100 ? " " : "120");
    }
}

TEST_F(PlayListRows, DetailsLeaveTheLoadedFileAlone) {
    const std::string loaded = Write("loaded.mid", TenMeasureSong());
    Add(loaded);
    PlayBarAction(m, ctx, "Next");
    ASSERT_EQ(m.file.LoadedFile, loaded);
    // Snapshots of the loaded file's images, tables, song facts and file state, compared after two
    // other files' details are read.
    const ByteImage image = m.image.FileImage;
    const ByteImage original = m.image.OriginalImage;
    const ReadPassTables tables = m.tables;
    const SongFacts song = m.song;
    const FileState file = m.file;

    WriteListView(m, ctx, Write("other.mid", MidiImageBuilder()
                                                 .track({TimeSignature(0, 6, 3), Tempo(0, 400000),
                                                         KeySignature(0, -3, true), NoteOn(0, 0, 1, 1), EndOfTrack()})
                                                 .build()),
                  2, false);
    // A style too, since reading its sections fills the variations column with "ABCD".
    WriteListView(m, ctx, Write("other.sty", FourSectionStyle()), 3, false);

    EXPECT_EQ(playList.Row(1).SubItem(kSubKey).text, "Eb/Cm");
    EXPECT_EQ(playList.Row(2).SubItem(kSubVariations).text, "ABCD");
    EXPECT_EQ(m.image.FileImage, image);
    EXPECT_EQ(m.image.OriginalImage, original);
    EXPECT_EQ(m.tables.Vol.Value, tables.Vol.Value);
    EXPECT_EQ(m.tables.TempoValue, tables.TempoValue);
    EXPECT_EQ(m.song.TimeSigNum, song.TimeSigNum);
    EXPECT_EQ(m.song.TempoBpm, song.TempoBpm);
    EXPECT_EQ(m.song.KeyName, song.KeyName);
    EXPECT_EQ(m.file.CurrentFile, file.CurrentFile);
    EXPECT_EQ(m.file.IsStyle, file.IsStyle);
}

}  // namespace
}  // namespace kantibo
