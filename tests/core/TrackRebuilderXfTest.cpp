#include <gtest/gtest.h>

#include "core/TrackRebuilder.h"
#include "ReadPassFixtures.h"
#include "support/HexBytes.h"

namespace kantibo {
namespace {

using namespace test;

// A lyric event of `text` under a delta time of 0 (its length fits a byte).
Bytes Lyric(const std::string& text) {
    return Concat({Hex("00 FF 05"), {static_cast<uint8_t>(text.size())}, Text(text)});
}

Bytes FileWithTrack(const Bytes& body) { return Concat({Chunk("MThd", Hex("00 00 00 01 01 E0")), Chunk("MTrk", body)}); }

Bytes TrackBody(const ByteImage& image) {
    return Bytes(image.bytes().begin() + 22, image.bytes().begin() + 22 + image.be32(18));
}

const Bytes kChordCOverE = Hex("00 FF 7F 07 43 7B 01 31 00 33 00");
const Bytes kChordEbm7 = Hex("00 FF 7F 07 43 7B 01 23 0A 7F 00");
const Bytes kEnd = Hex("00 FF 2F 00");

struct XfRun {
    KantiboModule1 m;
    ReadPassUi ui;
    XfRun(const Bytes& body, bool convertToKeyC = false) {
        LoadImage(m, FileWithTrack(body));
        AddEvents(m, ui, "xfToLyrics", convertToKeyC);
    }
    Bytes body() const { return TrackBody(m.image.FileImage); }
};

TEST(XfChordsToLyrics, ALyricTakesTheChordThatFollowsItAtTheSameInstant) {
    XfRun run(Concat({Lyric("Hel"), kChordCOverE, kEnd}));
    EXPECT_TRUE(run.ui.messages.empty());
    EXPECT_EQ(run.body(), Concat({Lyric("(ConE)Hel"), kChordCOverE, kEnd}));
    EXPECT_TRUE(run.m.EditFlags[kFlagXfChordsToLyrics]);
}

TEST(XfChordsToLyrics, AChordWithoutLyricGetsALyricOfItsOwn) {
    // The second chord comes 96 ticks after the lyric: not taken by it.
    const Bytes later = Hex("60 FF 7F 07 43 7B 01 23 0A 7F 00");
    XfRun run(Concat({Lyric("Hel"), later, kChordCOverE, kEnd}));
    EXPECT_EQ(run.body(), Concat({Lyric("Hel"), later, Lyric("(Ebm7)"), kChordCOverE, Lyric("(ConE)"), kEnd}));
}

TEST(XfChordsToLyrics, OtherSequencerEventsAndLyricsStayAsTheyWere) {
    const Bytes body = Concat({Lyric("la"), Hex("00 FF 7F 04 43 7B 0C 01"), Lyric("lo"), Hex("00 90 3C 40"), kEnd});
    XfRun run(body);
    EXPECT_EQ(run.body(), body);
    EXPECT_FALSE(run.m.EditFlags[kFlagXfChordsToLyrics]);
}

TEST(XfChordsToLyrics, TheFirstKeySignatureNamesTheKey) {
    const Bytes threeFlats = Hex("00 FF 59 02 FD 00");
    const Bytes twoSharps = Hex("00 FF 59 02 02 00");
    XfRun run(Concat({threeFlats, Hex("00 FF 7F 07 43 7B 01 23 00 7F 00"), twoSharps, kEnd}));
    EXPECT_EQ(run.body(), Concat({threeFlats, Lyric("key:Eb"), Lyric("\n"), Hex("00 FF 7F 07 43 7B 01 23 00 7F 00"),
                                  Lyric("(Eb)"), twoSharps, kEnd}));
}

TEST(XfChordsToLyrics, ConvertToKeyCMovesTheChordLyricsAndSaysHowFar) {
    const Bytes threeFlats = Hex("00 FF 59 02 FD 00");
    // Eb minor seventh and Eb over B, moved down three semitones.
    XfRun run(Concat({threeFlats, Lyric("Hel"), kChordEbm7, Hex("00 FF 7F 07 43 7B 01 23 00 37 00"), kEnd}), true);
    EXPECT_EQ(run.body(), Concat({threeFlats, Lyric("key:Eb transpose 3 "), Lyric("\n"), Lyric("(Cm7)Hel"), kChordEbm7,
                                  Hex("00 FF 7F 07 43 7B 01 23 00 37 00"), Lyric("(ConAb)"), kEnd}));
}

TEST(XfChordsToLyrics, AKeyOutsideTheTableIsNamedEmptyAndMovesNothing) {
    const Bytes sevenSharps = Hex("00 FF 59 02 07 00");
    XfRun run(Concat({sevenSharps, Hex("00 FF 7F 07 43 7B 01 23 00 7F 00"), kEnd}), true);
    EXPECT_EQ(run.body(), Concat({sevenSharps, Lyric("key: transpose 0 "), Lyric("\n"),
                                  Hex("00 FF 7F 07 43 7B 01 23 00 7F 00"), Lyric("(Eb)"), kEnd}));
}

struct TransposeCase {
    int code;
    int16_t shift;
    int want;
};

TEST(TransposeChord, MovesTheRootDownByTheShiftSpeltWithFlatsButFSharp) {
    const TransposeCase cases[] = {
        {31, 0, 31}, {41, 0, 22}, {22, 0, 22}, {32, 0, 32}, {23, 0, 23}, {33, 0, 33}, {34, 0, 34},
        {44, 0, 44}, {25, 0, 44}, {35, 0, 35}, {26, 0, 26}, {36, 0, 36}, {27, 0, 27}, {37, 0, 37},
        {23, 3, 31},   // Eb in a song of three flats is C
        {31, 5, 35},   // C moved down five semitones: G
        {31, -4, 33},  // up four: E
        {37, -6, 34},  // B up six: F
        {31, 6, 44},   // down six from C: F sharp, the one step the table lacks
        {43, 0, 34},   // E sharp is F
        {45, 0, 26},   // G sharp written as A flat
        {21, 0, 37},   // C flat is B
        {38, 2, 38},   // no note 8: left as it is
        {30, 2, 30},
        {71, 2, 71},   // no accidental 7
    };
    for (const auto& c : cases) EXPECT_EQ(TransposeChord(c.code, c.shift), c.want) << c.code << " shift " << c.shift;
}

TEST(GetXF, NamesTheChordRightAfterAPosition) {
    const Bytes body = Concat({Lyric("a"), kChordCOverE, Hex("10 FF 7F 07 43 7B 01 31 00 7F 00"),
                               Hex("00 FF 7F 04 43 7B 0C 01"), Lyric("b"), kEnd});
    KantiboModule1 m;
    ReadPassUi ui;
    LoadImage(m, FileWithTrack(body));
    const int32_t afterA = 22 + 5;
    const int32_t afterFirstChord = afterA + static_cast<int32_t>(kChordCOverE.size());
    const int32_t afterSecondChord = afterFirstChord + 11;
    EXPECT_EQ(GetXF(m, ui, afterA, 0, false), "(C/E)");
    EXPECT_EQ(GetXF(m, ui, afterA, 4, true), "(Ab/C)");
    EXPECT_EQ(GetXF(m, ui, afterFirstChord, 0, false), "");  // delta time 16
    EXPECT_EQ(GetXF(m, ui, afterSecondChord, 0, false), "");  // not a chord
    EXPECT_EQ(GetXF(m, ui, 22, 0, false), "");              // a lyric
    EXPECT_EQ(GetXF(m, ui, m.image.FileImage.size(), 0, false), "");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(GetXF, AChordEventRunningPastTheFileIsReported) {
    KantiboModule1 m;
    ReadPassUi ui;
    LoadImage(m, FileWithTrack(Hex("00 FF 7F 07 43 7B 01")));
    EXPECT_EQ(GetXF(m, ui, 22, 0, false), "");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("encountered in Function GetXF"), std::string::npos);
}

}  // namespace
}  // namespace kantibo
