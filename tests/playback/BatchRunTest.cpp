#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/foundation/FileIo.h"
#include "core/MidiLibraryConversion.h"
#include "core/ReadPass.h"
#include "core/foundation/TrackPrimitives.h"
#include "platform/MidiLibrary.h"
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
    ASSERT_EQ(LoadFileBytes(again, path), "");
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
    EXPECT_TRUE(ui.messages.empty());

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

TEST_F(BatchRun, PassedOverRowsKeepTheirLook) {
    AddFile("Earlier.mid", TenMeasureSong());
    PlayListRow red = playList.Row(0);
    red.SubItem(kSubFileName).colour = kPlayListRed;
    playList.SetRow(0, red);
    playList.Append(PlayListRow{});  // no name at all
    AddFile("NoChunks.sty", MidiImageBuilder(1920).track({NoteOn(0, 0, 60, 100), EndOfTrack()}).build());
    AddFile("BreakDD.sty", FourSectionStyle("Main A,Break DD"));
    Bytes longCasm = FourSectionStyle();
    const auto casm = static_cast<size_t>(std::search(longCasm.begin(), longCasm.end(), kCasm, kCasm + 4) -
                                          longCasm.begin());
    longCasm[casm + 7] = static_cast<uint8_t>(longCasm[casm + 7] + 4);  // four bytes more than its segments
    longCasm.insert(longCasm.end(), 4, 0);
    AddFile("LongCasm.sty", longCasm);
    AddFile("Empty.mid", {'M'});
    AddFile("Song.mid", TenMeasureSong(), false);

    RunBatch(m, ctx, false);
    for (size_t row = 1; row < playList.Count() - 1; ++row) EXPECT_TRUE(Unmarked(row)) << row;
    EXPECT_TRUE(Red(0));
    EXPECT_TRUE(Bold(playList.Count() - 1));  // "&All files" takes unchecked rows
    EXPECT_EQ(Outputs(out), std::vector<std::string>{"Song.mid"});
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BatchRun, StyleNeedsEightBytesAfterItsTrack) {
    const Bytes song = MidiImageBuilder(1920).track({NoteOn(0, 0, 60, 100), EndOfTrack()}).build();
    AddFile("Seven.sty", Concat({song, Bytes(7, 0)}));
    AddFile("Eight.sty", Concat({song, Bytes(8, 0)}));
    RunBatch(m, ctx, false);
    EXPECT_TRUE(Unmarked(0));
    EXPECT_TRUE(Bold(1));
    EXPECT_EQ(Outputs(out), std::vector<std::string>{"Eight.sty"});
}

TEST_F(BatchRun, RowWhoseProcessingFailedIsRedAndNotSaved) {
    AddFile("Unreadable.mid", UnreadableSong());
    AddFile("NotMidi.mid", Concat({Bytes{'R', 'I', 'F', 'F'}, Bytes(40, 0)}));
    AddFile("Fine.mid", TenMeasureSong());
    RunBatch(m, ctx, false);
    EXPECT_TRUE(Red(0));
    EXPECT_TRUE(Red(1));
    EXPECT_TRUE(Bold(2));
    EXPECT_EQ(Outputs(out), std::vector<std::string>{"Fine.mid"});
}

TEST_F(BatchRun, FailedSaveIsRedAndEndsTheRunForASong) {
    m.options.BatchFolder = out.file("gone/away");
    AddFile("Style.sty", FourSectionStyle());
    AddFile("Song.mid", TenMeasureSong());
    AddFile("Later.mid", TenMeasureSong());
    RunBatch(m, ctx, false);
    EXPECT_TRUE(Red(0));  // a style's failed save does not end the run
    EXPECT_TRUE(Red(1));
    EXPECT_TRUE(Unmarked(2));
    EXPECT_EQ(ui.messages.size(), 2u);  // each failure reported by the saver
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

TEST_F(BatchRun, FailedConversionEndsTheRun) {
    m.MidiLibrary = MakeMidiLibraryBinding({folder.file("libQZ_midifile.so.1")});  // not there
    AddFile("Multi.mid", TwoTrackSong());
    AddFile("Song.mid", TenMeasureSong());
    RunBatch(m, ctx, false);
    EXPECT_TRUE(Red(0));
    EXPECT_TRUE(Unmarked(1));
    EXPECT_TRUE(Outputs(out).empty());
}

TEST_F(BatchRun, EmptyListDoesNothing) {
    RunBatch(m, ctx, true);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(Outputs(out).empty());
    EXPECT_EQ(ui.status, std::vector<std::string>{"Batch process is finished"});
}

}  // namespace
}  // namespace kantibo
