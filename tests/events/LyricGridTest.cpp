#include <gtest/gtest.h>

#include "foundation/ModuleState.h"
#include "core/ReadPass.h"
#include "events/LyricGrid.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

struct GridFixture : ::testing::Test {
    KantiboModule1 m;
    test::RecordingUiPort ui;
    LyricGridSettings settings;

    void SetUp() override {
        m.song.TimeSigNum = 4;
        m.song.TimeSigDen = 4;
        m.song.MeasureCount = 2;
    }
    void Lyric(const std::string& text, double position) {
        m.tables.LyricText.push_back(text);
        m.tables.LyricPos.push_back(position);
    }
    void XfChord(const std::string& text, const std::string& position) {
        m.tables.XfChordText.push_back(text);
        m.tables.XfChordPos.push_back(position);
    }
    LyricGrid Grid() { return UpdateLyrics(m, ui, settings); }
};

TEST(LyricGridSlots, FollowTheLayoutAndNumerator) {
    struct Case {
        int layout, numerator, slots;
    } cases[] = {{1, 4, 1}, {2, 4, 2}, {3, 4, 4}, {4, 4, 8}, {4, 3, 6}, {2, 3, 2}, {2, 5, 2}, {2, 1, 0},
                 {2, 2, 1}, {2, 6, 3}, {2, 7, 4}, {2, 9, 4}, {0, 4, 0}, {5, 4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SlotsPerMeasure(c.layout, c.numerator), c.slots) << c.layout << " " << c.numerator;
}

TEST_F(GridFixture, EachMeasureHasItsShownRowsAndASeparator) {
    settings.showXfChords = settings.showSysexChords = settings.showText = true;
    settings.measureNumbers = true;
    settings.layout = 4;
    const LyricGrid grid = Grid();
    ASSERT_TRUE(grid.complete);
    EXPECT_EQ(grid.slotCount, 8);
    EXPECT_EQ(grid.firstHeader, "Meas");
    ASSERT_EQ(grid.rows.size(), 10u);
    const LyricRowKind order[] = {LyricRowKind::XfChords, LyricRowKind::SysexChords, LyricRowKind::Lyrics,
                                  LyricRowKind::Text, LyricRowKind::Separator};
    for (size_t r = 0; r < grid.rows.size(); ++r) {
        EXPECT_EQ(grid.rows[r].kind, order[r % 5]);
        EXPECT_EQ(grid.rows[r].cells.size(), 8u);
        EXPECT_EQ(grid.rows[r].first, r % 5 == 4 ? " " : (r < 5 ? "001" : "002"));
    }
    EXPECT_EQ(grid.rows[4].cells[0], " ");

    settings = LyricGridSettings{};
    settings.showLyrics = false;
    settings.verticalBars = false;
    const LyricGrid bare = Grid();
    ASSERT_EQ(bare.rows.size(), 2u);
    EXPECT_EQ(bare.rows[0].cells, std::vector<std::string>{""});
    EXPECT_EQ(bare.firstHeader, "");
}

TEST_F(GridFixture, SyllablesInOneSlotJoinAndLoseTheirControlCharacters) {
    settings.startAtFirstLyric = false;
    settings.layout = 3;
    Lyric("\\abc/de<", 1.0);
    Lyric("fg\r\n", 1.1);
    Lyric("hi", 1.5);
    const LyricGrid grid = Grid();
    EXPECT_EQ(grid.rows[0].cells, (std::vector<std::string>{"abcdefg", "", "hi", ""}));
}

TEST_F(GridFixture, OneSlotLayoutPutsEachChordOverItsSyllable) {
    Lyric("Hap", 1.0);
    Lyric("py ", 1.25);
    Lyric("birth", 1.5);
    Lyric("day ", 1.75);
    XfChord("C ", "1");
    XfChord("Am ", "1.5");
    settings.showXfChords = true;
    const LyricGrid grid = Grid();
    ASSERT_EQ(grid.rows[0].kind, LyricRowKind::XfChords);
    EXPECT_EQ(grid.rows[0].cells[0], "C     Am ");
    EXPECT_EQ(grid.rows[1].cells[0], "Happy birthday ");
}

TEST_F(GridFixture, AChordJustAfterASyllableStillStandsOverIt) {
    Lyric("la ", 1.0);
    Lyric("di ", 1.5);
    XfChord("Gsus4 ", "1.505");
    XfChord("D ", "1.75");
    settings.showXfChords = true;
    // Gsus4 lies within 0.01 after "di " and stands over it; D would start
    // inside it and follows it directly.
    EXPECT_EQ(Grid().rows[0].cells[0], "   Gsus4 D ");
}

TEST_F(GridFixture, StartingAtTheFirstLyricShiftsEveryItem) {
    m.song.MeasureCount = 3;
    settings.layout = 3;
    settings.showXfChords = true;
    Lyric("go ", 5.25);
    XfChord("F ", "5");
    XfChord("C ", "6");
    const LyricGrid grid = Grid();
    ASSERT_TRUE(grid.complete);
    // "F " lands in measure 0 and is not shown; "C " at 1.76, in the last slot.
    EXPECT_EQ(grid.rows[0].cells, (std::vector<std::string>{"", "", "", "C "}));
    EXPECT_EQ(grid.rows[1].cells, (std::vector<std::string>{"go ", "", "", ""}));
}

TEST_F(GridFixture, WithoutLyricsStartingAtTheFirstLyricShiftsNothing) {
    settings.showXfChords = true;
    settings.showLyrics = false;
    settings.layout = 3;
    XfChord("E ", "1");
    const LyricGrid grid = Grid();
    EXPECT_EQ(grid.rows[0].cells, (std::vector<std::string>{"E ", "", "", ""}));
}

TEST_F(GridFixture, ItemsBeyondTheLastMeasureAreNotShown) {
    Lyric("end", 3.0);
    settings.startAtFirstLyric = false;
    const LyricGrid grid = Grid();
    for (const auto& row : grid.rows) EXPECT_NE(row.cells[0], "end");
}

TEST_F(GridFixture, AChordPositionThatIsNoNumberStopsTheRebuildWithAReport) {
    m.song.MeasureCount = 2;
    settings.showXfChords = true;
    settings.startAtFirstLyric = false;
    XfChord("C ", "1");
    XfChord("D ", "two");
    const LyricGrid grid = Grid();
    EXPECT_FALSE(grid.complete);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().find("UpdateLyrics"), std::string::npos);
    EXPECT_NE(ui.messages.front().find("MaxCol"), std::string::npos);
}

TEST_F(GridFixture, MaxColMeasuresTheWidestCellUpToTwenty) {
    Lyric("abcdef", 1.0);
    Lyric("gh", 1.2);
    Lyric("ijk", 1.6);
    EXPECT_EQ(MaxCol(m, ui, settings, 1), 11);
    EXPECT_EQ(MaxCol(m, ui, settings, 2), 8);
    for (int i = 0; i < 12; ++i) Lyric("xyz", 2.5);
    // Eleven items at most from any one start: 33, capped at 20.
    EXPECT_EQ(MaxCol(m, ui, settings, 1), 20);
    settings.showLyrics = false;
    XfChord("Cmaj ", "1");
    EXPECT_EQ(MaxCol(m, ui, settings, 1), 5) << "the XF chords when the lyrics are not shown";
    EXPECT_EQ(Grid().slotWidthTwips, 5 * 140);
}

TEST_F(GridFixture, TheTextExportWritesTheHeaderAndEveryFirstCell) {
    m.song.KeyName = "G/Em";
    m.song.DisplayTempo = 96;
    settings.showXfChords = true;
    Lyric("la ", 1.0);
    XfChord("G ", "1");
    EXPECT_EQ(LyricGridText(Grid(), "song.kar", m.song),
              "song.kar\r\n\r\n(4/ 4 time, key of G/Em, tempo of 96 bpm)\r\n\r\nG \r\nla \r\n \r\n \r\n");
}

// The export is one text in one code page: its title, a file name as the
// file system gives it (UTF-8), is written in Windows-1252 like the lyrics
// under it. A name that is no UTF-8 came from such a code page (an old disk
// holds é as byte E9) and keeps its own bytes.
TEST_F(GridFixture, TheTextExportWritesItsTitleInTheLyricsCodePage) {
    m.song.KeyName = "C/Am";
    m.song.DisplayTempo = 120;
    Lyric("Caf\xE9 ", 1.0);  // é, as the song holds it
    const struct {
        const char* title;
        const char* written;
    } cases[] = {
        {"Caf\xC3\xA9 \xC3\xBC.mid", "Caf\xE9 \xFC.mid"},
        {"\xE2\x82\xAC \xE2\x80\x9Cjazz\xE2\x80\x9D.kar", "\x80 \x93jazz\x94.kar"},
        {"plain.mid", "plain.mid"},
        {"\xE5\xA4\x9C.mid", "?.mid"},  // a character the code page has no byte for
        {"caf\xE9.kar", "caf\xE9.kar"},
        {"\x93jazz\x94 \x80.mid", "\x93jazz\x94 \x80.mid"},
        {"Caf\xC3\xA9 caf\xE9.mid", "Caf\xC3\xA9 caf\xE9.mid"},  // UTF-8 and stray bytes: all kept
        {"caf\xC3.mid", "caf\xC3.mid"},                         // a sequence cut short
        {"caf\xED\xA0\x80.mid", "caf\xED\xA0\x80.mid"},             // an encoded surrogate half
        {"caf\xF4\x90\x80\x80.mid", "caf\xF4\x90\x80\x80.mid"},     // beyond U+10FFFF
        {"\xF4\x8F\xBF\xBF \xC3\xA9.mid", "? \xE9.mid"},            // U+10FFFF itself is UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(LyricGridText(Grid(), c.title, m.song),
                  std::string(c.written) +
                      "\r\n\r\n(4/ 4 time, key of C/Am, tempo of 120 bpm)\r\n\r\nCaf\xE9 \r\n \r\n \r\n")
            << c.title;
}

// One delta time of FF FF FF 7F at a division of 1: a song of 67 million
// measures in a few bytes. Its grid would not fit in memory.
test::Bytes EndlessTinySong() {
    return test::MidiImageBuilder(1).track({test::MetaText(0, 5, "la"), test::EndOfTrack(0x0FFFFFFF)}).build();
}

TEST(LyricGridSize, AGridTooLargeToHoldIsRefusedWithAMessageAndALongSongIsBuilt) {
    KantiboModule1 m;
    test::RecordingUiPort ui;
    m.image.FileImage = ByteImage(EndlessTinySong());
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    ASSERT_EQ(m.song.MeasureCount, 67108864);
    for (int layout = 1; layout <= 4; ++layout) {
        ui.messages.clear();
        LyricGridSettings settings;
        settings.layout = layout;
        const LyricGrid grid = UpdateLyrics(m, ui, settings);
        EXPECT_FALSE(grid.complete) << layout;
        EXPECT_TRUE(grid.rows.empty()) << layout;
        EXPECT_EQ(ui.messages, std::vector<std::string>{kLyricGridTooLarge}) << layout;
    }

    // A long song: 1,000 measures of 12/8 in the Beat layout, every kind shown.
    m.song.MeasureCount = 1000;
    m.song.TimeSigNum = 12;
    LyricGridSettings settings;
    settings.layout = 4;
    settings.showXfChords = settings.showSysexChords = settings.showText = true;
    ui.messages.clear();
    const LyricGrid grid = UpdateLyrics(m, ui, settings);
    EXPECT_TRUE(grid.complete);
    EXPECT_EQ(grid.rows.size(), 5000u);
    EXPECT_EQ(grid.rows[2].cells[0], "la");
    EXPECT_TRUE(ui.messages.empty());
}

// Lyrics spread over many measures: each lands in its own measure and slot,
// also when a later measure is reached after many empty ones.
TEST_F(GridFixture, ItemsLandInTheirMeasuresAcrossAManyMeasureSong) {
    m.song.MeasureCount = 2000;
    settings.startAtFirstLyric = false;
    settings.layout = 3;
    settings.showXfChords = true;
    for (int measure = 1; measure <= 2000; measure += 7) {
        Lyric("m" + std::to_string(measure), measure + 0.5);
        XfChord("C ", std::to_string(measure) + ".25");
    }
    const LyricGrid grid = Grid();
    ASSERT_TRUE(grid.complete);
    ASSERT_EQ(grid.rows.size(), 6000u);
    for (int measure = 1; measure <= 2000; ++measure) {
        const auto& chords = grid.rows[static_cast<size_t>(measure - 1) * 3];
        const auto& lyrics = grid.rows[static_cast<size_t>(measure - 1) * 3 + 1];
        const bool has = (measure - 1) % 7 == 0;
        EXPECT_EQ(lyrics.cells[2], has ? "m" + std::to_string(measure) : "") << measure;
        EXPECT_EQ(chords.cells[1], has ? "C " : "") << measure;
    }
}

// A karaoke song through the read pass: lyrics and XF chords on beats of
// two 4/4 measures, and in every slot layout each chord lands in the cell
// of its syllable, at the syllable's column.
TEST(LyricGridSong, EveryLayoutPutsEachChordOverItsSyllable) {
    auto xf = [](uint32_t delta, uint8_t root) {
        return test::Meta(delta, 0x7F, {0x43, 0x7B, 0x01, root, 0x00, 0x7F, 0x00});
    };
    const test::Bytes song =
        test::MidiImageBuilder(480)
            .track({test::TimeSignature(0, 4, 2), test::Tempo(0, 500000), xf(0, 0x31), test::MetaText(0, 5, "Twin"),
                    test::MetaText(480, 5, "kle "), xf(480, 0x34), test::MetaText(0, 5, "lit"),
                    test::MetaText(480, 5, "tle "), xf(480, 0x35), test::MetaText(0, 5, "star "),
                    test::MetaText(960, 5, "how "), xf(480, 0x31), test::MetaText(0, 5, "I "),
                    test::NoteOn(0, 0, 60, 90), test::NoteOff(960, 0, 60), test::EndOfTrack(0)})
            .build();
    KantiboModule1 m;
    test::RecordingUiPort ui;
    m.image.FileImage = ByteImage(song);
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    ASSERT_EQ(m.tables.XfChordText.size(), 4u);
    ASSERT_EQ(m.tables.LyricText.size(), 7u);

    const size_t syllableOfChord[] = {0, 2, 4, 6};
    for (int layout = 1; layout <= 4; ++layout) {
        SCOPED_TRACE(layout);
        LyricGridSettings settings;
        settings.layout = layout;
        settings.showXfChords = true;
        settings.startAtFirstLyric = false;
        const LyricGrid grid = UpdateLyrics(m, ui, settings);
        ASSERT_TRUE(grid.complete);
        ASSERT_EQ(grid.slotCount, SlotsPerMeasure(layout, 4));
        for (size_t c = 0; c < 4; ++c) {
            const double position = std::stod(m.tables.XfChordPos[c]);
            const auto measure = static_cast<size_t>(position);
            const auto slot = static_cast<size_t>((position - static_cast<double>(measure)) * grid.slotCount);
            const size_t row = (measure - 1) * 3;  // chord row, lyric row, separator
            ASSERT_LT(row + 1, grid.rows.size());
            const std::string& chords = grid.rows[row].cells.at(slot);
            const std::string& lyrics = grid.rows[row + 1].cells.at(slot);
            const std::string& chord = m.tables.XfChordText[c];
            const std::string& syllable = m.tables.LyricText[syllableOfChord[c]];
            ASSERT_NE(chords.find(chord), std::string::npos) << chords;
            ASSERT_NE(lyrics.find(syllable), std::string::npos) << lyrics;
            if (layout == 1) {
                EXPECT_EQ(chords.find(chord), lyrics.find(syllable)) << chords << "|" << lyrics;
            }
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace kantibo
