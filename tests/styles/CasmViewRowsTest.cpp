/*
 * Checks the rows GetCasmInfo makes to display a CASM chunk: one heading row per group, then label
 * and setting rows for each part record. Each case builds an image around a hand-made CASM and
 * reads settings back, either by label through Setting or by position where the layout itself is
 * under test. The cases cover the text for each field code, newer Ctb2 parts with three note
 * ranges, and records cut short. They also cover agreement with GetChannels on a full style, plus
 * the helpers that find a section's row and choose a scroll target.
 */
#include <gtest/gtest.h>

#include "StyleFixture.h"
#include "styles/CasmNames.h"
#include "styles/CasmSectionReader.h"
#include "styles/CasmViewRows.h"
#include "support/SectionStyle.h"

namespace kantibo {
namespace {

using namespace test;

// The big-endian value at byte 18 is passed as the track length, in the place where another test
// passes m.image.TrackLength.
std::vector<CasmViewRow> RowsOf(const Bytes& casm) {
    const Bytes image = StyleImage(ShortSongTrack(), {casm});
    const ByteImage bytes(image);
    return GetCasmInfo(bytes, static_cast<int32_t>(bytes.be32(18)));
}

// The setting of the row whose label (trimmed) is `label`, in the first record.
std::string Setting(const std::vector<CasmViewRow>& rows, const std::string& label) {
    // Labels are indented, so leading spaces are trimmed before comparing, while trailing spaces
    // stay part of the label. A label found in no row gives '<missing>', which keeps it apart from
    // a row that is present with an empty setting.
    for (const auto& row : rows) {
        const size_t start = row.label.find_first_not_of(' ');
        if (start != std::string::npos && row.label.substr(start) == label) return row.setting;
    }
    return "<missing>";
}

// SmallCasm holds one group and one Ctab, so 1 heading + 18 part rows = 19. Several labels are
// only padding, so the order is checked by position rather than through Setting. Numbers are
// right-aligned with a leading space.
TEST(CasmViewRowsTest, AGroupAndOnePartGiveAHeadingAndEighteenRowsInOrder) {
    const auto rows = RowsOf(SmallCasm());
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0].label, "Style Section(s)");
    EXPECT_EQ(rows[0].setting, "Main A");
    const std::vector<std::string> labels{
        "     Source Track", "          Name", "          Style Part", "          Editable?",
        "          Notes allowed", "          Chords allowed", "           ", "           ", "           ",
        "           ", "          Key ", "          Note Transposition Rule ", "          Note Transposition Table ",
        "          High Key ", "          Note Low Limit ", "          Note High Limit ", "          Retrigger rule ",
        "      "};
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(rows[i + 1].label, labels[i]) << i;
    EXPECT_EQ(rows[1].setting, "11");
    EXPECT_EQ(rows[3].setting, "Bass");
    EXPECT_EQ(rows[11].setting, "C maj");
    EXPECT_EQ(rows[15].setting, " 0");
    EXPECT_EQ(rows[16].setting, " 127");
    EXPECT_EQ(rows[18].setting, " ");
}

struct FieldCase {
    CtabFields fields;
    std::string label;
    std::string setting;
};

class CasmFieldTexts : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CasmFieldTexts, ShowsTheCodeAsItsText) {
    const FieldCase& c = GetParam();
    const auto rows = RowsOf(Casm({Cseg({Sdec("Main A"), Ctab(c.fields)})}));
    EXPECT_EQ(Setting(rows, c.label), c.setting);
}

// In an older record, unnamed codes show as empty text: part 3, table 6 and retrigger 6. Notes
// allowed lists one name per set bit of the 12-bit mask, so 0x0FFF gives all twelve. Chord mute
// byte 0x03 gives two names, and 0x04 gives a blank.
INSTANTIATE_TEST_SUITE_P(
    Codes, CasmFieldTexts,
    ::testing::Values(FieldCase{{.destination = 8}, "Style Part", "Sub Rhythm"},
                      FieldCase{{.destination = 3}, "Style Part", ""},
                      FieldCase{{.editable = 1}, "Editable?", "No"},
                      FieldCase{{.noteMuteHigh = 0x00, .noteMuteLow = 0x01}, "Notes allowed", "C  "},
                      FieldCase{{.noteMuteHigh = 0x0F, .noteMuteLow = 0xFF},
                                "Notes allowed",
                                "C  C#  D  Eb  E  F  F#  G  G# A Bb B "},
                      FieldCase{{.chordMute = {0x04, 0, 0, 0, 0}}, "Chords allowed", " "},
                      FieldCase{{.chordMute = {0x03, 0, 0, 0, 0}}, "Chords allowed", "sus4  1+2+5  "},
                      FieldCase{{.sourceRoot = 14, .sourceChordType = 29}, "Key ", " 7ang"},
                      FieldCase{{.transpositionRule = 2}, "Note Transposition Rule ", "Root Fixed"},
                      FieldCase{{.transpositionTable = 5}, "Note Transposition Table ", "Harmonic minor"},
                      FieldCase{{.transpositionTable = 6}, "Note Transposition Table ", ""},
                      FieldCase{{.highKey = 10}, "High Key ", "A#"},
                      FieldCase{{.noteLow = 36}, "Note Low Limit ", " 36"},
                      FieldCase{{.retrigger = 5}, "Retrigger rule ", "Note Generator"},
                      FieldCase{{.retrigger = 6}, "Retrigger rule ", ""}));

// A newer part: bass notes on C-B in three ranges, each with settings of its own.
Bytes NewerBassPart() {
    // Each range carries its own rule, table, high key, limits and retrigger, and the middle
    // range's limits 48..72 are also given at the part level.
    return Ctb2WithRanges({.part = {.source = 11, .name = "Bass", .destination = 10, .sourceRoot = 2},
                           .middleLow = 48,
                           .middleHigh = 72,
                           .ranges = {{{.transpositionRule = 0, .transpositionTable = 1, .highKey = 5, .noteLow = 24,
                                        .noteHigh = 47, .retrigger = 3},
                                       {.transpositionRule = 1, .transpositionTable = 9, .highKey = 7, .noteLow = 48,
                                        .noteHigh = 72, .retrigger = 0},
                                       {.transpositionRule = 2, .transpositionTable = 2, .highKey = 11, .noteLow = 73,
                                        .noteHigh = 108, .retrigger = 6}}}});
}

// A Ctb2 part gives 32 rows: 11 shared, two middle range limits, six rows for each of the three
// ranges, and a closing padding row. The Ctab after it adds its usual 18. Ranges show the table as
// a number and an unnamed retrigger 6 as ' 6', where an older record shows names or nothing. Rule
// codes are also named differently: 2 reads Guitar here but Root Fixed in a Ctab.
TEST(CasmViewRowsTest, ANewerPartShowsItsRangesInPlaceOfTheSettingsOfAnOlderOne) {
    const auto rows = RowsOf(Casm({Cseg({Sdec("Main A"), NewerBassPart(), Ctab({.source = 9, .noteLow = 36})})}));
    ASSERT_EQ(rows.size(), 1u + 32u + 18u);
    // Rows 1-11 read the fields both kinds share.
    EXPECT_EQ(rows[1].setting, "12");
    EXPECT_EQ(rows[2].setting, "Bass    ");
    EXPECT_EQ(rows[3].setting, "Bass");
    EXPECT_EQ(rows[11].setting, "D maj");
    const std::vector<std::pair<std::string, std::string>> ranges{
        {"Middle Range Low Limit ", " 48"},
        {"Middle Range High Limit ", " 72"},
        {"Low Range Note Transposition Rule ", "Root Transposition"},
        {"Low Range Note Transposition Table ", " 1"},
        {"Low Range High Key ", "F"},
        {"Low Range Note Low Limit ", " 24"},
        {"Low Range Note High Limit ", " 47"},
        {"Low Range Retrigger rule ", "Retrigger"},
        {"Middle Range Note Transposition Rule ", "Root Fixed"},
        {"Middle Range Note Transposition Table ", " 9"},
        {"Middle Range High Key ", "G"},
        {"Middle Range Note Low Limit ", " 48"},
        {"Middle Range Note High Limit ", " 72"},
        {"Middle Range Retrigger rule ", "Stop"},
        {"High Range Note Transposition Rule ", "Guitar"},
        {"High Range Note Transposition Table ", " 2"},
        {"High Range High Key ", "B"},
        {"High Range Note Low Limit ", " 73"},
        {"High Range Note High Limit ", " 108"},
        {"High Range Retrigger rule ", " 6"},
    };
    for (size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_EQ(rows[12 + i].label, std::string(10, ' ') + ranges[i].first) << i;
        EXPECT_EQ(rows[12 + i].setting, ranges[i].second) << i;
    }
    EXPECT_EQ(rows[32].label, "      ");
    // The older record after it is read as before.
    EXPECT_EQ(rows[33].setting, "10");
    // Row 33 starts the Ctab, so 33 + 14 is its Note Low Limit, matching rows[15] in the 19-row
    // layout.
    EXPECT_EQ(rows[33 + 14].label, "          Note Low Limit ");
    EXPECT_EQ(rows[33 + 14].setting, " 36");
}

TEST(CasmViewRowsTest, ANewerPartIsReadOnlyAsFarAsItsLengthReaches) {
    // The record ends inside the low range's block, after its high key: the
    // fields it does not hold show nothing, whatever bytes follow it.
    Bytes part = NewerBassPart();
    // The length byte is rewritten to the 25 bytes kept, so the record declares only what it
    // holds. Cntt(200, 200) follows directly, so the bytes after the cut are not zeros.
    const size_t kept = 25;
    part.resize(8 + kept);
    part[7] = static_cast<uint8_t>(kept);
    const auto rows = RowsOf(Casm({Cseg({Sdec("Main A"), part, Cntt(200, 200)})}));
    // The cut record still gives all 32 rows, with empty settings past its length, and the Cntt
    // adds one row. Its source 200 shows as 201.
    ASSERT_EQ(rows.size(), 1u + 32u + 1u);
    EXPECT_EQ(Setting(rows, "Middle Range High Limit "), " 72");
    EXPECT_EQ(Setting(rows, "Low Range High Key "), "F");
    for (const char* missing :
         {"Low Range Note Low Limit ", "Low Range Retrigger rule ", "High Range Note High Limit "})
        EXPECT_EQ(Setting(rows, missing), "") << missing;
    EXPECT_EQ(rows.back().setting, "201: 200");
}

TEST(CasmViewRowsTest, ATranspositionRecordNamesItsTableOrShowsItsNumber) {
    // 130 is 0x80 + 2, the bass flag plus table 2, which reads Chord as in the bass flag cases
    // below. 20 has no name and shows as its number. Source 10 shows as 11 in both rows.
    const auto rows = RowsOf(Casm({Cseg({Sdec("Main A"), Ctab({}), Cntt(10, 130), Cntt(10, 20)})}));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2].label, "          Source: Note Transposition Table ");
    EXPECT_EQ(rows[rows.size() - 2].setting, "11: Chord/ Bass On");
    EXPECT_EQ(rows.back().setting, "11: 20");
}

TEST(CasmViewRowsTest, NoCasmOrATooShortImageGivesNoRows) {
    // A chunk with a tag other than CASM, and an image with nothing after the track, both give an
    // empty list with no heading.
    EXPECT_TRUE(RowsOf(Chunk("XXXX", Bytes(40, 0))).empty());
    const ByteImage tiny(StyleImage(ShortSongTrack(), {}));
    EXPECT_TRUE(GetCasmInfo(tiny, static_cast<int32_t>(tiny.be32(18))).empty());
}

TEST(CasmViewRowsTest, ADamagedRecordEndsTheRowsWhereItStands) {
    Bytes casm = SmallCasm();
    const Bytes image = StyleImage(ShortSongTrack(), {casm});
    // Cutting ten bytes from the end leaves the part record short, so only the group heading made
    // before it survives.
    Bytes cut(image.begin(), image.end() - 10);  // the part record runs past the end
    const ByteImage bytes(cut);
    const auto rows = GetCasmInfo(bytes, static_cast<int32_t>(bytes.be32(18)));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, "Style Section(s)");
}

// Source Track shows the source plus one, the same index the section tables use, so the parsed
// number indexes CasmDestChannel directly. The table holds destination plus one, so subtracting 9
// indexes kStyleParts from part code 8. A group counts if its comma list contains Main A, and five
// records are checked.
TEST(CasmViewRowsTest, AgreesWithTheSectionReaderOnEveryPart) {
    KantiboModule1 m;
    LoadStyle(m, SectionStyleImage());
    const auto rows = GetCasmInfo(m.image.FileImage, m.image.TrackLength);
    ASSERT_EQ(GetChannels(m, "Main A"), "OK");
    // Each record's "Source Track" and "Style Part" rows, in the Main A groups,
    // name what the section reader routed.
    int checked = 0;
    std::string group;
    // The bound i + 2 < size keeps rows[i + 2], the Style Part row two below Source Track, in
    // range.
    for (size_t i = 0; i + 2 < rows.size(); ++i) {
        if (rows[i].label == "Style Section(s)") group = rows[i].setting;
        if (rows[i].label != "     Source Track" || group.find("Main A") == std::string::npos) continue;
        const int source = std::stoi(rows[i].setting);
        const int destination = m.style.CasmDestChannel[static_cast<size_t>(source)];
        EXPECT_EQ(rows[i + 2].setting, std::string(casmnames::kStyleParts.at(static_cast<size_t>(destination - 9))));
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

// The match ignores case and finds a name within a comma list. The scroll cases show that row 19
// stays put and row 20 moves 20 ahead to 40. Row 39 would move to 59 but stops at 44, the last of
// 45 rows.
TEST(CasmSectionFinderTest, FindsWithoutRegardToCaseAndScrollsAheadOfDeepRows) {
    std::vector<CasmViewRow> rows(45, {"x", "y"});
    rows[39] = {"Style Section(s)", "intro a,ENDING C"};
    EXPECT_EQ(FindSectionRow(rows, "Ending C"), 39u);
    EXPECT_EQ(FindSectionRow(rows, "Main D"), std::nullopt);
    EXPECT_EQ(SectionScrollTarget(39, 45), 44u);
    EXPECT_EQ(SectionScrollTarget(19, 45), 19u);
    EXPECT_EQ(SectionScrollTarget(20, 45), 40u);
}


// Bit 7 of a part's transposition table byte is the bass flag, in older and
// newer records alike; bits 0-6 are the table.
struct BassFlagCase {
    const char* name;
    bool newer;
    int table;
    std::string setting;
};

class PartTableBassFlag : public ::testing::TestWithParam<BassFlagCase> {};

TEST_P(PartTableBassFlag, ShowsTheTableAndTheBassFlag) {
    const BassFlagCase& c = GetParam();
    // An older record holds the byte in its Ctab. A newer one puts it in the middle range of
    // default Ctb2 fields and is read from the Middle Range row.
    Bytes part = Ctab({.transpositionTable = c.table});
    std::string label = "Note Transposition Table ";
    if (c.newer) {
        Ctb2Fields fields;
        fields.ranges[1].transpositionTable = c.table;
        part = Ctb2WithRanges(fields);
        label = "Middle Range " + label;
    }
    EXPECT_EQ(Setting(RowsOf(Casm({Cseg({Sdec("Main A"), part})})), label), c.setting);
}

// Older records show the table's name, or nothing for the unnamed table 6 in 0x86. Newer records
// show bits 0-6 as a padded number, so 0x8A gives ' 10'. Both kinds append '/ Bass On' when bit 7
// is set.
INSTANTIATE_TEST_SUITE_P(
    Tables, PartTableBassFlag,
    ::testing::Values(BassFlagCase{"OlderChordBassOn", false, 0x82, "Chord/ Bass On"},
                      BassFlagCase{"OlderBypassBassOn", false, 0x80, "Bypass/ Bass On"},
                      BassFlagCase{"OlderChord", false, 0x02, "Chord"},
                      BassFlagCase{"OlderUnnamedBassOn", false, 0x86, "/ Bass On"},
                      BassFlagCase{"NewerTable2BassOn", true, 0x82, " 2/ Bass On"},
                      BassFlagCase{"NewerTable10BassOn", true, 0x8A, " 10/ Bass On"},
                      BassFlagCase{"NewerTable10", true, 0x0A, " 10"},
                      BassFlagCase{"NewerBypassBassOn", true, 0x80, " 0/ Bass On"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kantibo
