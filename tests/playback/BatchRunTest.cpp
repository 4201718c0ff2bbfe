#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/Entry.h"
#include "foundation/FileIo.h"
#include "core/MidiLibraryConversion.h"
#include "core/ReadPass.h"
#include "foundation/TrackPrimitives.h"
#include "platform/MidiLibrary.h"
#include "playback/BatchFolder.h"
#include "playback/BatchRun.h"
#include "playback/PlaybackFixture.h"
#include "support/DefaultOtsStyle.h"

namespace kantibo {
namespace {

using namespace test;
namespace fs = std::filesystem;

Bytes TwoTrackSong() {
    return MidiImageBuilder(480)
        .format(1)
        .track({MetaText(0, 3, "Multi"), Tempo(0, 500000), EndOfTrack()})
        .track({ProgramChange(0, 0, 5), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()})
        .build();
}

Bytes PadFile() {
    return MidiImageBuilder(480)
        .track({NoteOn(0, 0, 60, 100), NoteOn(0, 1, 62, 90), NoteOff(480, 0, 60), NoteOff(0, 1, 62), EndOfTrack()})
        .build();
}

// A song whose track holds an undefined status byte: no pass gets through it.
Bytes UnreadableSong() {
    return MidiImageBuilder(480).track({NoteOn(0, 0, 60, 100), Raw(0, {0xF4, 1, 2}), EndOfTrack()}).build();
}

constexpr uint8_t kCasm[] = {'C', 'A', 'S', 'M'};

class BatchRun : public ::testing::Test, protected PlaybackFixture {
protected:
    BatchRun() { m.options.BatchFolder = out.path(); }

    std::string AddFile(const std::string& name, const Bytes& bytes, bool checked = true) {
        const std::string path = Write(name, bytes);
        Add(path);
        playList.SetChecked(playList.Count() - 1, checked);
        return path;
    }
    const PlayListCell& NameCell(size_t row) const { return playList.Row(row).SubItem(kSubFileName); }
    bool Bold(size_t row) const { return NameCell(row).bold; }
    bool Red(size_t row) const { return NameCell(row).colour == kPlayListRed; }
    bool Unmarked(size_t row) const { return !Bold(row) && !NameCell(row).colour; }

    std::vector<std::string> Outputs(const TempFolder& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder out;
};

// Every output reads again as the loaders read a file.
void ExpectReloads(const std::string& path) {
    SCOPED_TRACE(path);
    KantiboModule1 again;
    RecordingUiPort quiet;
    again.file.CurrentFile = path;
    ASSERT_EQ(LoadFileBytes(again.image, path), "");
    if (again.image.FileImage.at(9) != 0) {
        ASSERT_EQ(Type1MidiFile(again), "OK");
    }
    EXPECT_EQ(ProcessMidiTrack(again, quiet, PassMode::Read), "");
    EXPECT_TRUE(quiet.messages.empty());
}

TEST_F(BatchRun, TwentyRowsForTwoModels) {
    std::vector<std::string> songs;
    for (int i = 0; i < 7; ++i) songs.push_back(AddFile("Song" + std::to_string(i) + ".mid", TenMeasureSong()));
    AddFile("Kara.kar", TenMeasureSong());
    AddFile("Multi.mid", TwoTrackSong());
    for (int i = 0; i < 6; ++i) AddFile("Style" + std::to_string(i) + ".sty", FourSectionStyle());
    AddFile("Beat.prs", FourSectionStyle());
    const size_t broken = playList.Count();
    AddFile("Broken.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0});
    const size_t wave = playList.Count();
    AddFile("take.wav", WaveBytes());
    const size_t unchecked = playList.Count();
    AddFile("Unchecked.mid", TenMeasureSong(), false);
    AddFile("Pad1.pad", PadFile());
    ASSERT_EQ(playList.Count(), 20u);

    // The first song is loaded and ready to play before the runs.
    PlayBarAction(m, ctx, "Next");
    ASSERT_EQ(m.file.LoadedFile, songs[0]);
    const ByteImage loadedImage = m.image.FileImage;
    const auto loadedFlags = m.EditFlags;
    const Bytes playerTmp = ReadWholeFile(PlayerTmp());
    const std::vector<std::string> openedBefore = player.opened;
    ui.messages.clear();

    TempFolder secondOut;
    for (const std::string model : {"TYROS", "PSR-2000"}) {
        SCOPED_TRACE(model);
        m.catalogue.TargetModel = model;
        RunBatch(m, ctx, true);
        EXPECT_FALSE(m.player.BatchRunning);
        EXPECT_EQ(ui.status.back(), "Batch process is finished");
        // The second run gives styles without settings those of the default source.
        m.options.BatchFolder = secondOut.path();
        m.options.WantOTS = 1;
        Write("DefaultOts.sty", DefaultOtsStyleBytes());
    }

    std::vector<std::string> expected = {"Kara.kar", "Multi.mid", "Pad1.pad"};
    for (int i = 0; i < 7; ++i) expected.push_back("Song" + std::to_string(i) + ".mid");
    for (int i = 0; i < 6; ++i) expected.push_back("Style" + std::to_string(i) + ".sty");
    std::vector<std::string> first = expected, second = expected;
    first.push_back("Beat.prs");  // TYROS keeps a style's own ending
    second.push_back("Beat.sty");
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(Outputs(out), first);
    EXPECT_EQ(Outputs(secondOut), second);
    for (const TempFolder* folder : {&out, &secondOut})
        for (const std::string& name : Outputs(*folder)) ExpectReloads(folder->file(name));
    auto hasSettings = [](const std::string& path) {
        const Bytes bytes = ReadWholeFile(path);
        const char tag[] = "OTSc";
        return std::search(bytes.begin(), bytes.end(), tag, tag + 4) != bytes.end();
    };
    EXPECT_FALSE(hasSettings(out.file("Style0.sty")));
    EXPECT_TRUE(hasSettings(secondOut.file("Style0.sty")));

    for (size_t row = 0; row < playList.Count(); ++row) {
        SCOPED_TRACE(row);
        if (row == broken) EXPECT_TRUE(Red(row));
        else if (row == wave || row == unchecked) EXPECT_TRUE(Unmarked(row));
        else EXPECT_TRUE(Bold(row) && !Red(row));
    }
    // The second run passes the red row over: one closing account, of the first.
    EXPECT_EQ(NameCell(broken).text, "Broken.mid");
    EXPECT_EQ(playList.Row(broken).note, kCouldNotProcess);
    EXPECT_EQ(playList.Row(0).note, "Saved as " + secondOut.file("Song0.mid"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("Broken.mid: The program could not process this file"), std::string::npos);

    // The file loaded before is still the loaded one, and still plays.
    EXPECT_EQ(m.file.LoadedFile, songs[0]);
    EXPECT_EQ(m.file.CurrentFile, songs[0]);
    EXPECT_EQ(m.image.FileImage, loadedImage);
    EXPECT_EQ(m.EditFlags, loadedFlags);
    EXPECT_EQ(ReadWholeFile(PlayerTmp()), playerTmp);
    EXPECT_EQ(player.opened, openedBefore);
    PlayBarAction(m, ctx, "Play");
    EXPECT_EQ(player.fileName, PlayerTmp());
    EXPECT_EQ(player.commands.back(), "play");
}

// The voice view keeps the loaded song's program changes and key through a
// run over other files, so Set Single and Set Global still have rows to act
// on and the rows name what the loaded file holds.
TEST_F(BatchRun, TheVoiceViewKeepsTheLoadedSongsRows) {
    const auto songWith = [](int program, int sharps) {
        return MidiImageBuilder(480)
            .track({KeySignature(0, sharps, false), ProgramChange(0, 0, program), ProgramChange(0, 1, program + 1),
                    NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()})
            .build();
    };
    AddFile("Loaded.mid", songWith(5, 2));
    AddFile("Other.mid", songWith(40, -3));
    AddFile("Style.sty", FourSectionStyle());
    PlayBarAction(m, ctx, "Next");
    ASSERT_EQ(m.file.LoadedFile, playList.Row(0).Path());
    ASSERT_GE(ui.rows.size(), 2u);
    const auto rows = ui.rows;
    const auto columns = ui.columns;
    const auto keys = ui.originalKeys;

    m.catalogue.TargetModel = "TYROS";
    RunBatch(m, ctx, false);
    ASSERT_EQ(Outputs(out), (std::vector<std::string>{"Loaded.mid", "Other.mid", "Style.sty"}));
    EXPECT_EQ(ui.rows, rows);
    EXPECT_EQ(ui.columns, columns);
    EXPECT_EQ(ui.originalKeys, keys) << "no other file's key was shown";
}

TEST_F(BatchRun, PassedOverRowsKeepTheirLook) {
    AddFile("Earlier.mid", TenMeasureSong());
    PlayListRow red = playList.Row(0);
    red.SubItem(kSubFileName).colour = kPlayListRed;
    playList.SetRow(0, red);
    playList.Append(PlayListRow{});  // no name at all
    AddFile("take.mp3", WaveBytes());
    AddFile("Song.mid", TenMeasureSong(), false);

    RunBatch(m, ctx, false);
    EXPECT_TRUE(Red(0));
    EXPECT_TRUE(playList.Row(0).note.empty());
    EXPECT_TRUE(Unmarked(1));
    EXPECT_TRUE(Unmarked(2));
    EXPECT_TRUE(Bold(3));  // "&All files" takes unchecked rows
    EXPECT_EQ(Outputs(out), std::vector<std::string>{"Song.mid"});
    EXPECT_TRUE(ui.messages.empty());
}

// What "Next" refuses the run marks red with the message "Next" shows, and
// saves nothing of it; the rows after it are still processed.
TEST_F(BatchRun, RowsThatLoadingRefusesAreRedWithItsMessage) {
    Bytes longCasm = FourSectionStyle();
    const auto casm = static_cast<size_t>(std::search(longCasm.begin(), longCasm.end(), kCasm, kCasm + 4) -
                                          longCasm.begin());
    longCasm[casm + 7] = static_cast<uint8_t>(longCasm[casm + 7] + 4);  // four bytes more than its segments
    longCasm.insert(longCasm.end(), 4, 0);
    Bytes twoTrackCount = TenMeasureSong();
    twoTrackCount[11] = 2;  // a format 0 file counting two tracks
    const struct {
        const char* name;
        Bytes bytes;
        std::string note;
    } refused[] = {
        {"BreakDD.sty", FourSectionStyle("Main A,Break DD"),
         "Style contains Break DD and cannot be processed. This file may cause your instrument to freeze, "
         "necessitating a power restart. See mauanl appendix for corrective action."},
        {"LongCasm.sty", longCasm,
         "Style Casm has length problems and cannot be processed.See manual appendix for corrective action."},
        {"NoChunks.sty", MidiImageBuilder(1920).track({NoteOn(0, 0, 60, 100), EndOfTrack()}).build(),
         kStyleWithoutChunks},
        {"Empty.mid", {'M'}, kCouldNotProcess},
        {"TwoTracksCounted.mid", twoTrackCount, kCouldNotProcess},
        {"Unreadable.mid", UnreadableSong(), kCouldNotProcess},
        {"NotMidi.mid", Concat({Bytes{'R', 'I', 'F', 'F'}, Bytes(40, 0)}), kCouldNotProcess},
    };
    for (const auto& c : refused) AddFile(c.name, c.bytes);
    AddFile("Fine.mid", TenMeasureSong());

    RunBatch(m, ctx, false);
    ASSERT_EQ(ui.messages.size(), 1u);
    for (size_t row = 0; row < std::size(refused); ++row) {
        SCOPED_TRACE(refused[row].name);
        EXPECT_TRUE(Red(row));
        EXPECT_EQ(playList.Row(row).note, refused[row].note);
        EXPECT_NE(ui.messages[0].find(std::string(refused[row].name) + ": " + refused[row].note), std::string::npos);
    }
    EXPECT_TRUE(Bold(std::size(refused)));
    EXPECT_EQ(Outputs(out), std::vector<std::string>{"Fine.mid"});
    EXPECT_EQ(ui.status.back(), "Batch process is finished");
}

TEST_F(BatchRun, StyleNeedsEightBytesAfterItsTrack) {
    const Bytes song = MidiImageBuilder(1920).track({NoteOn(0, 0, 60, 100), EndOfTrack()}).build();
    AddFile("Seven.sty", Concat({song, Bytes(7, 0)}));
    AddFile("Eight.sty", Concat({song, Chunk("CASM", {})}));
    RunBatch(m, ctx, false);
    EXPECT_TRUE(Red(0));
    EXPECT_EQ(playList.Row(0).note, kCouldNotProcess);  // seven bytes are no chunk
    EXPECT_TRUE(Bold(1));
    EXPECT_EQ(Outputs(out), std::vector<std::string>{"Eight.sty"});
}

// A failed save is the row's failure, never the run's: the saver's report
// becomes the row's note and the next row is processed. A folder stands
// where each output would go, so each save is refused.
TEST_F(BatchRun, FailedSaveIsRedWithTheSaversReport) {
    for (const char* output : {"Style.sty", "Song.mid"}) fs::create_directory(out.file(output));
    AddFile("Style.sty", FourSectionStyle());
    AddFile("Song.mid", TenMeasureSong());
    RunBatch(m, ctx, false);
    for (size_t row : {0u, 1u}) {
        EXPECT_TRUE(Red(row));
        EXPECT_NE(playList.Row(row).note.find("File may have read-only attribute. Change attribute or choose another name."),
                  std::string::npos)
            << playList.Row(row).note;
    }
    EXPECT_TRUE(fs::is_empty(out.file("Style.sty")) && fs::is_empty(out.file("Song.mid")));
    ASSERT_EQ(ui.messages.size(), 1u);  // the closing account, with both rows
    EXPECT_NE(ui.messages[0].find("Style.sty: "), std::string::npos);
    EXPECT_NE(ui.messages[0].find("Song.mid: "), std::string::npos);
}

TEST_F(BatchRun, PlayingPlayerIsStoppedSoEverySaveIsReal) {
    const std::string loaded = AddFile("Loaded.mid", TenMeasureSong());
    PlayBarAction(m, ctx, "Next");
    PlayBarAction(m, ctx, "Play");
    ASSERT_FALSE(m.player.Stopped);
    AddFile("Song.mid", TenMeasureSong());
    RunBatch(m, ctx, false);
    EXPECT_TRUE(m.player.Stopped);
    EXPECT_NE(std::find(player.commands.begin(), player.commands.end(), "stop"), player.commands.end());
    EXPECT_TRUE(Bold(0) && Bold(1));
    EXPECT_EQ(Outputs(out), (std::vector<std::string>{"Loaded.mid", "Song.mid"}));
    EXPECT_EQ(m.file.LoadedFile, loaded);
}

TEST_F(BatchRun, FailedConversionIsRedAndTheRunGoesOn) {
    m.MidiLibrary = MakeMidiLibraryBinding({folder.file("libQZ_midifile.so.1")});  // not there
    AddFile("Multi.mid", TwoTrackSong());
    AddFile("Song.mid", TenMeasureSong());
    RunBatch(m, ctx, false);
    EXPECT_TRUE(Red(0));
    EXPECT_EQ(playList.Row(0).note, "This file could not be converted to type 0 midi format");
    EXPECT_TRUE(Bold(1));
    EXPECT_EQ(Outputs(out), std::vector<std::string>{"Song.mid"});
}

// Two rows of one name from two folders, and two styles whose outputs take
// one name on a model that changes the ending: the later output gets a
// numbered name, said in its note and in the closing message, and no output
// replaces another, not even one that already bears a numbered name.
TEST_F(BatchRun, SameNamedOutputsGetDistinctNames) {
    m.catalogue.TargetModel = "PSR-2000";  // saves every style as ".sty"
    TempFolder a, b, c;
    const Bytes slow = MidiImageBuilder(480)
                           .track({Tempo(0, 600000), NoteOn(0, 0, 64, 90), NoteOff(1440, 0, 64), EndOfTrack()})
                           .build();
    Add(WriteBytes(a.file("Song.mid"), TenMeasureSong()));
    Add(WriteBytes(b.file("Song.mid"), slow));
    Add(WriteBytes(c.file("Song (2).mid"), TenMeasureSong()));
    AddFile("Pop.prs", FourSectionStyle());
    AddFile("Pop.sty", FourSectionStyle("Main A,Main B"));

    RunBatch(m, ctx, false);
    EXPECT_EQ(Outputs(out),
              (std::vector<std::string>{"Pop (2).sty", "Pop.sty", "Song (2) (2).mid", "Song (2).mid", "Song.mid"}));
    for (size_t row = 0; row < playList.Count(); ++row) EXPECT_TRUE(Bold(row)) << row;
    const Bytes tempo500000 = {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    const Bytes tempo600000 = {0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0};
    auto holds = [](const std::string& path, const Bytes& part) {
        const Bytes bytes = ReadWholeFile(path);
        return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
    };
    EXPECT_TRUE(holds(out.file("Song.mid"), tempo500000));
    EXPECT_TRUE(holds(out.file("Song (2).mid"), tempo600000));
    EXPECT_EQ(playList.Row(0).note, "Saved as " + out.file("Song.mid"));
    const std::string renamed = " was written before in this run.";
    EXPECT_EQ(playList.Row(1).note, "Saved as " + out.file("Song (2).mid") + ": a file of its own name" + renamed);
    EXPECT_EQ(playList.Row(2).note, "Saved as " + out.file("Song (2) (2).mid") + ": a file of its own name" + renamed);
    EXPECT_EQ(playList.Row(4).note, "Saved as " + out.file("Pop (2).sty") + ": a file of its own name" + renamed);
    ASSERT_EQ(ui.messages.size(), 1u);
    for (const char* line : {"\r\nSong.mid: Saved as ", "\r\nSong (2).mid: Saved as ", "\r\nPop.sty: Saved as "})
        EXPECT_NE(ui.messages[0].find(line), std::string::npos) << line;
}

// The folder of a row the run takes is refused as the output folder before
// anything is read or written; rows the run passes over do not count.
TEST_F(BatchRun, TheSourceFolderAsOutputIsRefusedBeforeAnythingIsWritten) {
    const std::string song = AddFile("Song.mid", TenMeasureSong());
    AddFile("Style.sty", FourSectionStyle());
    const std::vector<std::string> before = Outputs(folder);
    ui.status.clear();
    for (const std::string& output : {folder.path(), folder.path() + "/", folder.path() + "/./"}) {
        m.options.BatchFolder = output;
        EXPECT_FALSE(RunBatch(m, ctx, false));
    }
    EXPECT_EQ(ui.messages, std::vector<std::string>(3, kOutputFolderHoldsSources));
    EXPECT_TRUE(ui.status.empty());
    EXPECT_EQ(Outputs(folder), before);
    EXPECT_EQ(ReadWholeFile(song), TenMeasureSong());
    EXPECT_TRUE(Unmarked(0) && Unmarked(1));

    TempFolder other;
    Add(WriteBytes(other.file("Other.mid"), TenMeasureSong()));
    playList.SetChecked(0, false);
    playList.SetChecked(1, false);
    playList.SetChecked(2, true);
    EXPECT_TRUE(RunBatch(m, ctx, true));
    EXPECT_TRUE(Bold(2));
    EXPECT_EQ(ReadWholeFile(song), TenMeasureSong());
}

// A row that reaches a file of the output folder by a link would be saved
// over its own original. Each kind of link alone, and a symbolic and a hard
// link together beside a plain row, refuse the run before anything is read
// or written, and every original keeps its bytes.
TEST_F(BatchRun, RowsThatAreLinksIntoTheOutputFolderAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        bool symbolicRow;      // a row that is a symbolic link to out/orig.mid
        bool hardRow;          // a row that is a hard link of out/kept.mid
        bool outputLinksBack;  // out/plain.mid is a symbolic link to the plain row
    } cases[] = {
        {"SymbolicLinkRow", true, false, false},
        {"HardLinkRow", false, true, false},
        {"OutputFolderLinksToARow", false, false, true},
        {"BothKindsBesideAPlainRow", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder sources;
        TempFolder outputs;
        m.options.BatchFolder = outputs.path();
        playList.Clear();
        const std::string original = WriteBytes(outputs.file("orig.mid"), TwoTrackSong());
        const std::string kept = WriteBytes(outputs.file("kept.mid"), TenMeasureSong());
        const std::string plain = WriteBytes(sources.file("plain.mid"), TwoTrackSong());
        Add(plain);
        if (c.symbolicRow) {
            fs::create_symlink(original, sources.file("orig.mid"));
            Add(sources.file("orig.mid"));
        }
        if (c.hardRow) {
            fs::create_hard_link(kept, sources.file("copy.mid"));
            Add(sources.file("copy.mid"));
        }
        if (c.outputLinksBack) fs::create_symlink(plain, outputs.file("plain.mid"));
        const std::vector<std::string> before = Outputs(outputs);
        ui.messages.clear();
        ui.status.clear();

        EXPECT_FALSE(RunBatch(m, ctx, false));
        EXPECT_EQ(ui.messages, std::vector<std::string>{kOutputFolderHoldsSources});
        EXPECT_TRUE(ui.status.empty()) << "no row was read";
        EXPECT_EQ(Outputs(outputs), before);
        EXPECT_EQ(ReadWholeFile(original), TwoTrackSong());
        EXPECT_EQ(ReadWholeFile(kept), TenMeasureSong());
        EXPECT_EQ(ReadWholeFile(plain), TwoTrackSong());
        for (size_t row = 0; row < playList.Count(); ++row) EXPECT_TRUE(Unmarked(row)) << row;
    }
}

// An output folder that went away (an unplugged stick) or that is a file
// is refused as the dialog refuses no folder, before any row is read.
TEST_F(BatchRun, AnOutputFolderThatIsGoneOrAFileIsRefusedBeforeAnyRowIsRead) {
    AddFile("Song.mid", TenMeasureSong());
    AddFile("Style.sty", FourSectionStyle());
    const std::string file = WriteBytes(out.file("file.mid"), TenMeasureSong());
    for (const std::string& output : {out.file("gone"), file, out.file("gone/deeper")}) {
        SCOPED_TRACE(output);
        m.options.BatchFolder = output;
        ui.messages.clear();
        ui.status.clear();
        EXPECT_FALSE(RunBatch(m, ctx, false));
        EXPECT_EQ(ui.messages, std::vector<std::string>{kSelectOutputFolder});
        EXPECT_TRUE(ui.status.empty()) << "no row was read";
        EXPECT_TRUE(Unmarked(0) && Unmarked(1));
    }
    EXPECT_EQ(ReadWholeFile(file), TenMeasureSong());
    EXPECT_EQ(Outputs(out), std::vector<std::string>{"file.mid"});
}

// The run leaves the main window describing the loaded file: its volume
// rating, warning, level and Volume button stay those of that file.
TEST_F(BatchRun, TheMainWindowKeepsShowingTheLoadedFile) {
    auto songAtVolume = [](int volume) {
        return MidiImageBuilder(480)
            .track({Tempo(0, 500000), Controller(0, 0, 7, volume), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60),
                    EndOfTrack()})
            .build();
    };
    AddFile("Loud.mid", songAtVolume(120));
    PlayBarAction(m, ctx, "Next");
    ASSERT_EQ(ui.volStatus, " Vol 120= Hi");
    const auto warning = ui.warning;
    const auto indicator = ui.indicator;
    const auto picture = ui.picture;
    const auto zones = ui.zones;
    const std::string fileName = ui.fileName;
    AddFile("Quiet.mid", songAtVolume(20));
    AddFile("Style.sty", FourSectionStyle());

    RunBatch(m, ctx, false);
    ASSERT_TRUE(Bold(1) && Bold(2));
    EXPECT_EQ(ui.volStatus, " Vol 120= Hi");
    EXPECT_EQ(ui.warning, warning);
    EXPECT_EQ(ui.indicator, indicator);
    EXPECT_EQ(ui.picture, picture);
    EXPECT_EQ(ui.zones, zones);
    EXPECT_EQ(ui.fileName, fileName);
}

// Each row of the run is highlighted in turn; once it is over the
// highlight is back on the row that stays loaded, as the labels are.
TEST_F(BatchRun, TheHighlightReturnsToTheLoadedRow) {
    const Bytes song = MidiImageBuilder(480).track({NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()}).build();
    AddFile("First.mid", song);
    AddFile("Second.mid", song);
    AddFile("Third.mid", song);
    m.player.PlayListIndex = 1;
    PlayBarAction(m, ctx, "Next");
    ASSERT_EQ(m.file.LoadedFile, folder.file("Second.mid"));
    ASSERT_EQ(playList.Selected(), std::optional<size_t>(1));

    struct Highlights : PlayListObserver {
        explicit Highlights(const PlayList& list) : list(list) {}
        void RowsInserted(size_t, size_t) override {}
        void RowsRemoved(size_t, size_t) override {}
        void RowChanged(size_t) override {}
        void RowsReset() override {}
        void SelectionChanged() override {
            if (const auto row = list.Selected()) rows.push_back(*row);
        }
        const PlayList& list;
        std::vector<size_t> rows;
    } highlights(playList);
    playList.SetObserver(&highlights);
    RunBatch(m, ctx, false);
    playList.SetObserver(nullptr);

    ASSERT_TRUE(Bold(0) && Bold(1) && Bold(2));
    EXPECT_EQ(highlights.rows, (std::vector<size_t>{0, 1, 2, 1})) << "each row in turn, then the loaded one";
    EXPECT_EQ(playList.Selected(), std::optional<size_t>(1)) << "the loaded row";
    EXPECT_EQ(m.player.PlayListIndex, 2);
    EXPECT_EQ(m.file.LoadedFile, folder.file("Second.mid"));
}

TEST_F(BatchRun, EmptyListDoesNothing) {
    RunBatch(m, ctx, true);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(Outputs(out).empty());
    EXPECT_EQ(ui.status, std::vector<std::string>{"Batch process is finished"});
}

}  // namespace
}  // namespace kantibo
