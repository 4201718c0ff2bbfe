/*
 * Checks GetMFDData, which lists a style's music finder records as rows of title, genre, tempo,
 * time signature and keyword. Records are read only when the CASM, the one-touch settings chunk
 * and the music finder chunk follow each other directly. Rows read before any damage are kept, and
 * two arithmetic faults are reported through the UI port with their error text.
 */
#include <gtest/gtest.h>

#include "StyleFixture.h"
#include "foundation/ReportErrors.h"
#include "styles/MusicFinderRecords.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

using namespace test;

// Each call loads into a fresh module, so no state carries over between images.
std::vector<MusicFinderRow> Rows(const Bytes& image, RecordingUiPort& ui) {
    KantiboModule1 m;
    LoadStyle(m, image);
    return GetMFDData(m, ui);
}

Bytes StyleWithRecords(const std::vector<Bytes>& records, const Bytes& ots = SmallOts()) {
    return StyleImage(ShortSongTrack(), {SmallCasm(), ots, MusicFinderChunk(records)});
}

// The shown tempo is 60,000,000 divided by the record's tempo, times the numerator over 4:
// 60,000,000 / 500,000 = 120, 120 * 3 / 4 = 90, and 120 * 6 / 4 = 180. The denominator appears
// only in the time signature.
TEST(MusicFinder, ListsEveryRecordWithTempoScaledByTheNumerator) {
    RecordingUiPort ui;
    const auto rows = Rows(StyleWithRecords({Fnrp({500000, 4, 4, "Moon River", "Ballad", "Slow", "x"}),
                                             Fnrp({500000, 3, 4, "Waltz", "Dance", "", ""}),
                                             Fnrp({500000, 6, 8, "", "Jig", "Folk", "Irish"})}),
                           ui);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].music, "Moon River");
    EXPECT_EQ(rows[0].genre, "Ballad");
    EXPECT_EQ(rows[0].tempo, " 120");
    EXPECT_EQ(rows[0].timeSignature, " 4/ 4");
    EXPECT_EQ(rows[0].keyword, "Slow");
    EXPECT_EQ(rows[1].tempo, " 90");
    EXPECT_EQ(rows[1].keyword, "");
    // An empty title still has its seven bytes before the genre.
    EXPECT_EQ(rows[2].music, "");
    EXPECT_EQ(rows[2].genre, "Jig");
    EXPECT_EQ(rows[2].keyword, "Folk");
    EXPECT_EQ(rows[2].tempo, " 180");
    EXPECT_EQ(rows[2].timeSignature, " 6/ 8");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(MusicFinder, IgnoresTheRecordLengthAndStopsAtAForeignTag) {
    RecordingUiPort ui;
    Bytes first = Fnrp({.title = "One"});
    first[7] = 3;  // a record length that does not fit
    Bytes foreign = Fnrp({.title = "Two"});
    // Changing the fourth tag byte makes the second record foreign, so the walk stops there and
    // never reaches the third. The first record is still read in full despite its length byte.
    foreign[3] = 'X';
    const auto rows = Rows(StyleWithRecords({first, foreign, Fnrp({.title = "Three"})}), ui);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].music, "One");
}

TEST(MusicFinder, ReadsAOneTouchSettingsChunkOfMoreThan32KBytes) {
    RecordingUiPort ui;
    // An OTSc chunk of 40000 bytes, past 32767, must still be stepped over to reach the music
    // finder chunk.
    const auto rows = Rows(StyleWithRecords({Fnrp({.title = "Big"})}, Chunk("OTSc", Bytes(40000, 0))), ui);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].music, "Big");
}

TEST(MusicFinder, ShowsNothingWithoutTheChunksInTheirOrder) {
    const Bytes records = MusicFinderChunk({Fnrp({.title = "Song"})});
    // Each layout breaks the required chain in one way: a missing CASM, a missing OTSc, four stray
    // bytes between them, or zeros where the music finder chunk should be. None of these reports a
    // message.
    for (const auto& [name, image] : {
             std::pair{"no CASM", StyleImage(ShortSongTrack(), {Bytes(30, 0), SmallOts(), records})},
             std::pair{"no one-touch settings after the CASM", StyleImage(ShortSongTrack(), {SmallCasm(), records})},
             std::pair{"something between", StyleImage(ShortSongTrack(), {SmallCasm(), Bytes(4, 0), SmallOts(), records})},
             std::pair{"no music finder chunk", StyleImage(ShortSongTrack(), {SmallCasm(), SmallOts(), Bytes(20, 0)})},
         }) {
        RecordingUiPort ui;
        EXPECT_TRUE(Rows(image, ui).empty()) << name;
        EXPECT_TRUE(ui.messages.empty()) << name;
    }
}

TEST(MusicFinder, KeepsTheRowsReadBeforeDamage) {
    {
        RecordingUiPort ui;
        Bytes image = StyleWithRecords({Fnrp({.title = "Whole"}), Fnrp({.title = "Cut off", .genre = "Pop"})});
        // Cutting 20 bytes leaves the second record short, so it is dropped silently and the first
        // row is kept.
        image.resize(image.size() - 20);
        const auto rows = Rows(image, ui);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].music, "Whole");
        EXPECT_TRUE(ui.messages.empty());
    }
    {
        RecordingUiPort ui;
        // A zero tempo stops the list at that record and reports error 11, and the record after it
        // is never read.
        const auto rows = Rows(StyleWithRecords({Fnrp({.title = "Whole"}), Fnrp({.tempo = 0, .title = "Zero"}),
                                                 Fnrp({.title = "After"})}),
                               ui);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(ui.messages, std::vector<std::string>{*ErrorReportText(11, "Division by zero", "Get MFD Data")});
    }
    {
        RecordingUiPort ui;
        // 60,000,000 / 1 * 4 / 4 is far beyond what the view shows.
        const auto rows = Rows(StyleWithRecords({Fnrp({.tempo = 1, .title = "Fast"})}), ui);
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(ui.messages, std::vector<std::string>{*ErrorReportText(6, "Overflow", "Get MFD Data")});
    }
}

}  // namespace
}  // namespace kantibo
