#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/ReadPass.h"
#include "ReadPassFixtures.h"
#include "support/TestTrackMerger.h"

namespace kantibo {
namespace {

using namespace test;

const char* const kCorpusFolder = "/usr/share/planetblupi/music";

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Checks that the recorded offsets point at the events they stand for.
void ExpectOffsetsPointAtTheirEvents(const KantiboModule1& m) {
    const ByteImage& image = m.image.FileImage;
    for (int32_t offset : m.voice.ProgramOffsets) EXPECT_EQ(image.at(offset - 1) & 0xF0, 0xC0) << offset;
    for (int ch = 1; ch <= 16; ++ch) {
        for (int32_t offset : m.tables.Vol.Offset[ch]) {
            EXPECT_EQ(image.at(offset - 2), 0xB0 + ch - 1);
            EXPECT_TRUE(image.at(offset - 1) == 7 || image.at(offset - 1) == 39);
        }
        for (int32_t offset : m.tables.Pan.Offset[ch]) EXPECT_EQ(image.at(offset - 1), 10);
    }
    for (int32_t offset : m.tables.TempoOffset) {
        EXPECT_EQ(image.at(offset - 3), 0xFF);
        EXPECT_EQ(image.at(offset - 2), 0x51);
    }
    for (int32_t offset : m.voice.KeySigOffsets) EXPECT_EQ(image.at(offset - 2), 0x59);
}

TEST(ReadPassCorpus, EveryRealSongIsReadCleanly) {
    if (!std::filesystem::is_directory(kCorpusFolder)) GTEST_SKIP() << "the song corpus is not installed";
    int songs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpusFolder)) {
        if (entry.path().extension() != ".mid") continue;
        SCOPED_TRACE(entry.path().string());
        ++songs;
        KantiboModule1 m;
        ReadPassUi ui;
        m.options.DisableCat = 1;
        m.catalogue.VoiceMode = "Panel+XG";
        m.catalogue.TargetModel = "TYROS";
        LoadImage(m, MergeTracksToFormat0(ReadFile(entry.path())));

        ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_GT(m.song.MeasureCount, 1);
        EXPECT_FALSE(m.tables.TempoValue.empty());
        EXPECT_GT(m.song.TempoBpm, 0);
        EXPECT_FALSE(m.voice.ProgramOffsets.empty());
        EXPECT_NE(m.song.KeyName, "None");
        ExpectOffsetsPointAtTheirEvents(m);

        // The corrections are made once: a second pass changes nothing more
        // and finds the same tables.
        const ByteImage corrected = m.image.FileImage;
        const std::vector<int32_t> programOffsets = m.voice.ProgramOffsets;
        const std::vector<int32_t> tempoValues = m.tables.TempoValue;
        ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
        EXPECT_EQ(m.image.FileImage, corrected);
        EXPECT_EQ(m.voice.ProgramOffsets, programOffsets);
        EXPECT_EQ(m.tables.TempoValue, tempoValues);
    }
    EXPECT_EQ(songs, 10);
}

TEST(ReadPassCorpus, AStyleIsReadUpToItsTrackAndItsChunksAreLeftAlone) {
    const Bytes casm = Chunk("CSEG", Concat({Chunk("Sdec", {'M', 'a', 'i', 'n', ' ', 'A'}),
                                            Chunk("Ctab", Bytes(27, 0x90))}));
    const std::vector<Event> events = {
        TimeSignature(0, 4, 2),
        Tempo(0, 500000),
        SysEx(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}),
        SysEx(0, {0x43, 0x73, 0x01, 0x11, 0x00, 0x16, 0x02, 0x03, 0xF7}),
        Marker(0, "SFF1"),
        Marker(0, "Main A"),
        Controller(0, 8, 0, 0),
        Controller(0, 8, 32, 0),
        ProgramChange(0, 8, 24),
        Controller(0, 9, 0, 127),
        Controller(0, 9, 32, 0),
        ProgramChange(0, 9, 0),
        NoteOn(0, 8, 60, 90),
        NoteOn(0, 9, 36, 100),
        NoteOff(1920, 8, 60),
        NoteOff(0, 9, 36),
        EndOfTrack(0),
    };
    const Bytes style = MidiImageBuilder(480).track(events).chunk("CASM", casm).chunk("OTSc", Bytes(12, 0x7F)).build();
    KantiboModule1 m;
    ReadPassUi ui;
    m.file.IsStyle = true;
    m.catalogue.VoiceMode = "Panel+XG";
    LoadImage(m, style);

    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(m.image.FileImage, m.image.OriginalImage);
    EXPECT_EQ(m.style.MarkerList, (std::vector<std::string>{" 1:01:000;SFF1", " 1:01:000;Main A"}));
    EXPECT_TRUE(m.song.XgOnFound);
    EXPECT_EQ(m.song.StyleInstrumentId, 1);
    EXPECT_EQ(m.song.StyleNumber, 2 * 128 + 3);
    EXPECT_EQ(m.song.MeasureCount, 2);
    EXPECT_EQ(m.voice.ProgramOffsets.size(), 2u);
    EXPECT_FALSE(m.song.BankSelectMissing);
    EXPECT_TRUE(m.voice.ChannelUsed[9] && m.voice.ChannelUsed[10]);
}

}  // namespace
}  // namespace kantibo
