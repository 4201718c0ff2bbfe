/*
 * Tests the reading of the icon list and the helpers built on it. ParseIconList splits "id,file"
 * lines. creatIcons builds the module's IconCollection from the list file in a folder and reports
 * a malformed line through the UI port. FileIconId takes an icon id out of a style file name.
 * iconDescription turns a bitmap name into display text. FindIcon and RandomIconIndex pick an item
 * by text or by a random value. The last test reads the list beside the built program, found
 * through KANTIBO_BIN_DIR.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/Entry.h"
#include "foundation/FileIo.h"
#include "foundation/TextFiles.h"
#include "styles/StyleIcons.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using namespace test;

TEST(IconListTest, TakesLowerCaseBmpLinesUpToTheFirstEmptyOneAndNeedsALineBreakAfterTheLast) {
    // Starts true so that the check below shows the parser itself clears the flag for a
    // well-formed list.
    bool malformed = true;
    // S002's ".BMP" is upper case, so that line is dropped; the empty line ends the list before
    // S003. Only S001 and T001 remain.
    const auto lines = ParseIconList("S001,S001_Pop.bmp\r\nS002,S002_Rock.BMP\nT001,T001_Jazz.bmp\r\n\r\nS003,x.bmp\r\n", &malformed);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].id, "S001");
    EXPECT_EQ(lines[0].fileName, "S001_Pop.bmp");
    EXPECT_EQ(lines[1].id, "T001");
    EXPECT_FALSE(malformed);
    // The last line has no line break after it, so only the first entry is taken.
    EXPECT_EQ(ParseIconList("S001,a.bmp\r\nS002,b.bmp").size(), 1u);
    ParseIconList("S001,a.bmp\r\nno comma\r\nS002,b.bmp\r\n", &malformed);
    EXPECT_TRUE(malformed);
}

// Create writes the list under kIconListFile in a fresh temp folder, then builds the collection
// from that folder; ui keeps any reported message.
class IconCollectionTest : public ::testing::Test {
protected:
    void Create(const std::string& list) {
        WriteFileAtomically(folder.file(kIconListFile), list);
        creatIcons(m, ui, folder.path());
    }
    KantiboModule1 m;
    RecordingUiPort ui;
    TempFolder folder;
};

TEST_F(IconCollectionTest, ARepeatedIdIsSkippedAndTheIconsAfterItStay) {
    // "s042" differs from "S042" only in case and counts as a repeat: the first file name is kept,
    // T012 still follows, and nothing is reported.
    Create("S042,S042_Slow_Rock.bmp\r\ns042,other.bmp\r\nT012,T012_Swing.bmp\r\n");
    ASSERT_TRUE(m.style.IconCollection);
    EXPECT_EQ(m.style.IconCollection->Count(), 2u);
    EXPECT_EQ(m.style.IconCollection->Item("S042"), "S042_Slow_Rock.bmp");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(IconCollectionTest, ALineWithoutCommaEndsTheListAndIsReported) {
    // Reading stops at "broken", so S002 after it is never added, and one message names
    // creatIcons.
    Create("S001,a.bmp\r\nbroken\r\nS002,b.bmp\r\n");
    EXPECT_EQ(m.style.IconCollection->Count(), 1u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("creatIcons"), std::string::npos);
}

TEST_F(IconCollectionTest, AMissingListGivesAnEmptyCollectionSilently) {
    // No Create call, so the folder holds no list file at all.
    creatIcons(m, ui, folder.path());
    ASSERT_TRUE(m.style.IconCollection);
    EXPECT_EQ(m.style.IconCollection->Count(), 0u);
    EXPECT_TRUE(ui.messages.empty());
}

struct IdCase {
    const char* fileName;
    const char* iconId;
};

class FileIconIdTest : public IconCollectionTest, public ::testing::WithParamInterface<IdCase> {};

// All four ids are in the collection; the cases show the id comes from between the last two dots
// (A.B.T012.pcs gives T012), and "Name.s123.sty" gives the name's own spelling "s123".
TEST_P(FileIconIdTest, TakesTheIdBetweenTheLastTwoDotsWithoutRegardToCase) {
    Create("S123,S123_Pop.bmp\r\nT012,T012_Rock.bmp\r\nS045,S045_Jazz.bmp\r\nS042,S042_Swing.bmp\r\n");
    EXPECT_EQ(FileIconId(m.style.IconCollection, GetParam().fileName), GetParam().iconId);
}

INSTANTIATE_TEST_SUITE_P(Names, FileIconIdTest,
                         ::testing::Values(IdCase{"Pop Ballad.S123.sty", "S123"}, IdCase{"A.B.T012.pcs", "T012"},
                                           IdCase{"S045.sty", "S045"}, IdCase{"Song.mid", ""},
                                           IdCase{"Name.s123.sty", "s123"}, IdCase{"Name..sty", ""},
                                           IdCase{"Pop.S042.T012.sty", "T012"}, IdCase{"Pop.S042.sty", "S042"},
                                           IdCase{"abc", ""}));

// Underscores come out as spaces and ".bmp" is removed, as in "S123_Slow_Rock.bmp" giving " Slow
// Rock".
TEST(IconDescriptionTest, DropsTheFirstCharacterDigitsAndExtension) {
    EXPECT_EQ(iconDescription("S123_Slow_Rock.bmp"), " Slow Rock");
    EXPECT_EQ(iconDescription("SNL1_Ballad.bmp"), " Ballad");
    EXPECT_EQ(iconDescription("XNLBallad.bmp"), "Ballad");
    EXPECT_EQ(iconDescription("XaXN.bmp"), "");
    EXPECT_EQ(iconDescription("X.bmp"), "");
}

// Positions are 1-based and the search starts at the given item itself: "rock" from 1 finds 2,
// from 3 finds 4, and from 5 finds nothing. RandomIconIndex(4, 0.5) gives 0.5 * 4 + 1 = 3.
TEST(IconSearchTest, FindsWithoutRegardToCaseFromTheGivenItem) {
    const std::vector<IconChoice> items{{"S001", " Pop"}, {"S002", " Slow Rock"}, {"S003", " Jazz"}, {"S004", " Rock"}};
    EXPECT_EQ(FindIcon(items, "rock", 1), 2);
    EXPECT_EQ(FindIcon(items, "rock", 3), 4);
    EXPECT_EQ(FindIcon(items, "rock", 5), std::nullopt);
    EXPECT_EQ(FindIcon(items, "S001", 1), std::nullopt);  // ids are not searched
    // Start 0 finds nothing, even though item 1 holds " Pop".
    EXPECT_EQ(FindIcon(items, "pop", 0), std::nullopt);
    EXPECT_EQ(RandomIconIndex(4, 0.0), 1);
    EXPECT_EQ(RandomIconIndex(4, 0.999), 4);
    EXPECT_EQ(RandomIconIndex(4, 0.5), 3);
}

// The list the build draws with the icons: the 999 ids, each once.
TEST(ShippedIconListTest, ListsTheNineHundredNinetyNineIcons) {
    const char* bin = std::getenv("KANTIBO_BIN_DIR");
    // Without the variable the list cannot be located, so the test stops here.
    ASSERT_NE(bin, nullptr);
    RecordingUiPort ui;
    const auto lines = ParseIconList(ReadTextFileContents(ui, std::string(bin) + "/" + kIconListFile));
    std::set<std::string> ids;
    for (const auto& line : lines) ids.insert(line.id);
    // Both counts being 999 means no id appears on two lines.
    EXPECT_EQ(lines.size(), 999u);
    EXPECT_EQ(ids.size(), 999u);
    // These ids fall in gaps of the numbering, next to listed neighbours in the loop below.
    for (const char* absent : {"S443", "S801", "S804", "S809", "S824", "S879", "S918", "S951", "S989", "T000", "T073"})
        EXPECT_FALSE(ids.contains(absent)) << absent;
    for (const char* present : {"S000", "S442", "S444", "S800", "S896", "S917", "S950", "S990", "S999", "T001", "T072"})
        EXPECT_TRUE(ids.contains(present)) << present;
    // Every shipped file name must give some display text.
    for (const auto& line : lines) EXPECT_FALSE(iconDescription(line.fileName).empty()) << line.fileName;
}

}  // namespace
}  // namespace kantibo
