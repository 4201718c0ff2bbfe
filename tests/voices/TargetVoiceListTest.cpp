/*
 * Checks how a model's voice list file becomes the target catalogue. CreateTargetCollection reads
 * "name;code" lines from the model's .dat file in a folder and keys TargetCollection by the
 * nine-digit code. It also fills the parallel VoiceNames and VoiceCodes arrays and builds a combo
 * of "Select Voice" plus the entries the voice type lets through. The tests cover line endings,
 * the first empty line ending the read, a missing file and array growth, and show that a bad line
 * throws a RuntimeError while the lines read before it are kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/ModuleState.h"
#include "foundation/RuntimeError.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"
#include "voices/TargetVoiceList.h"

namespace kantibo {
namespace {

class TargetVoiceListTest : public ::testing::Test {
protected:
    // The bytes are written exactly as given, so each test decides whether lines end in CR/LF or
    // LF and whether the last line has an ending at all.
    void WriteList(const std::string& fileName, const std::string& text) {
        test::WriteBytes(folder.file(fileName), test::Bytes(text.begin(), text.end()));
    }
    void Load(const std::string& model, const std::string& type = "All Types") {
        // Every Load fills the same m and combo, so a second Load shows what a reload leaves
        // behind.
        CreateTargetCollection(m, ui, folder.path(), model, type, combo);
    }
    std::vector<std::string> ComboTexts() const {
        std::vector<std::string> texts;
        for (const auto& entry : combo.entries) texts.push_back(entry.text);
        return texts;
    }

    test::TempFolder folder;
    KantiboModule1 m;
    test::RecordingUiPort ui;
    VoiceComboList combo;
};

TEST_F(TargetVoiceListTest, BothSoundCardsReadTheXgCardListUpToTheFirstEmptyLine) {
    WriteList("XG Sound Card.dat",
              "Grand Piano;000000000\r\nXG-Bright;000001001\r\nGM2 Piano;121000000\r\n\r\nLate;000000005\r\n");
    // GM Sound Card reads the XG Sound Card file too, so both turns of the loop expect the same
    // result.
    for (const char* model : {"GM Sound Card", "XG Sound Card"}) {
        Load(model);
        ASSERT_TRUE(m.catalogue.TargetCollection.has_value());
        // The empty fourth line ends the read, so Late never becomes a fourth voice.
        EXPECT_EQ(m.catalogue.TargetCollection->Count(), 3u);
        EXPECT_FALSE(m.catalogue.TargetCollection->Contains("000000005"));
        EXPECT_EQ(m.catalogue.TargetCollection->Item("000001001"), "XG-Bright");
        // Each combo text is the name, five blanks and the bracketed code, after the Select Voice
        // entry at index 0.
        EXPECT_EQ(ComboTexts(), (std::vector<std::string>{"Select Voice", "Grand Piano     [000000000]",
                                                          "XG-Bright     [000001001]", "GM2 Piano     [121000000]"}));
        // itemData is the code read as a number with its leading zeros gone: 000001001 gives 1001.
        EXPECT_EQ(combo.entries[1].itemData, 0);
        EXPECT_EQ(combo.entries[2].itemData, 1001);
        EXPECT_EQ(combo.entries[3].itemData, 121000000);
        EXPECT_EQ(combo.selected, 0);
        // VoiceNames and VoiceCodes are zero-based in file order, and the slot after the last
        // voice stays empty.
        EXPECT_EQ(m.catalogue.VoiceNames[2], "GM2 Piano");
        EXPECT_EQ(m.catalogue.VoiceCodes[2], "121000000");
        EXPECT_EQ(m.catalogue.VoiceCodes[3], "");
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TargetVoiceListTest, LfAndCrLfFilesGiveTheSameList) {
    WriteList("TYROS.dat", "Mega Gtr;008000001\r\nPiano ;000113000\r\n");
    WriteList("PSR-3000.dat", "Mega Gtr;008000001\nPiano ;000113000\n");
    Load("TYROS");
    // The entries and combo texts from the CRLF file are kept so they can be compared with those
    // from the LF file.
    const auto crlfEntries = m.catalogue.TargetCollection->Entries();
    const auto crlfCombo = ComboTexts();
    Load("PSR-3000");
    EXPECT_EQ(m.catalogue.TargetCollection->Entries(), crlfEntries);
    EXPECT_EQ(ComboTexts(), crlfCombo);
    // Names are kept as written, trailing blank included.
    EXPECT_EQ(m.catalogue.TargetCollection->Item("000113000"), "Piano ");
}

TEST_F(TargetVoiceListTest, LastLineWithoutLineEndIsKept) {
    WriteList("PSR-450.dat", "A;000000000\r\nB;000000001");
    Load("PSR-450");
    // B has no line end after it but still counts, giving two voices.
    EXPECT_EQ(m.catalogue.TargetCollection->Count(), 2u);
}

TEST_F(TargetVoiceListTest, MissingFileGivesAnEmptyListWithoutMessage) {
    // No PSR-740.dat is written, so the collection is created empty and the combo keeps only its
    // Select Voice entry, selected.
    Load("PSR-740");
    EXPECT_EQ(m.catalogue.TargetCollection->Count(), 0u);
    EXPECT_EQ(ComboTexts(), std::vector<std::string>{"Select Voice"});
    EXPECT_EQ(combo.selected, 0);
    EXPECT_TRUE(ui.messages.empty());
}

struct FilterCase {
    const char* type;
    std::vector<std::string> shown;
};

class VoiceTypeFilter : public ::testing::TestWithParam<FilterCase> {};

// VoiceTypeShows is tested on its own, one name at a time, against each type.
TEST_P(VoiceTypeFilter, ShowsOnlyMatchingNamesInTheComboButKeepsEveryVoice) {
    const std::vector<std::string> names = {"XG Piano", "XG-Piano", "GM2 Pno", "A GM2", "Mega Gtr", "My Mega",
                                            "SART Sax", "mega low"};
    std::vector<std::string> shown;
    for (const auto& name : names) {
        if (VoiceTypeShows(GetParam().type, name)) shown.push_back(name);
    }
    EXPECT_EQ(shown, GetParam().shown);
}

// These cases show the rules. XG, GM2, SART and Mega match the start of a name, and case counts,
// so A GM2, My Mega and mega low fail. Panel hides XG-Piano and both GM2 names. The type is
// compared exactly, so lowercase panel shows every name, the same as All Types.
INSTANTIATE_TEST_SUITE_P(
    Types, VoiceTypeFilter,
    ::testing::Values(
        FilterCase{"All Types", {"XG Piano", "XG-Piano", "GM2 Pno", "A GM2", "Mega Gtr", "My Mega", "SART Sax", "mega low"}},
        FilterCase{"Panel", {"XG Piano", "Mega Gtr", "My Mega", "SART Sax", "mega low"}},
        FilterCase{"XG", {"XG Piano", "XG-Piano"}},
        FilterCase{"GM2", {"GM2 Pno"}},
        FilterCase{"SART", {"SART Sax"}},
        FilterCase{"Mega", {"Mega Gtr"}},
        FilterCase{"panel", {"XG Piano", "XG-Piano", "GM2 Pno", "A GM2", "Mega Gtr", "My Mega", "SART Sax", "mega low"}}));

TEST_F(TargetVoiceListTest, TypeFiltersTheComboOnly) {
    WriteList("TYROS2.dat", "Piano;000113000\r\nXG-Piano;000000000\r\nMega Gtr;008000001\r\n");
    // Only Mega Gtr reaches the combo, yet the collection and VoiceNames still hold all three
    // voices in file order.
    Load("TYROS2", "Mega");
    EXPECT_EQ(ComboTexts(), (std::vector<std::string>{"Select Voice", "Mega Gtr     [008000001]"}));
    EXPECT_EQ(m.catalogue.TargetCollection->Count(), 3u);
    EXPECT_EQ(m.catalogue.VoiceNames[1], "XG-Piano");
}

std::string NumberedList(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char line[32];
        // The fields of code i are i/128%128, 0 and i%128, three digits each. For i = 649 that is
        // 5, 0, 9, giving 005000009, so every field stays a data byte and no code repeats.
        std::snprintf(line, sizeof line, "V%d;%03d%03d%03d\r\n", i, i / 128 % 128, 0, i % 128);
        text += line;
    }
    return text;
}

TEST_F(TargetVoiceListTest, LongListsGrowTheArraysByHundredsAndShortOnesLeaveNoStaleVoice) {
    WriteList("PSR-9000.dat", NumberedList(650));
    WriteList("PSR-550.dat", NumberedList(2));
    Load("PSR-9000");
    // 650 voices leave the arrays at 701 slots, with slot 650 blank.
    EXPECT_EQ(m.catalogue.VoiceNames.size(), 701u);
    EXPECT_EQ(m.catalogue.VoiceCodes.size(), 701u);
    EXPECT_EQ(m.catalogue.VoiceNames[649], "V649");
    EXPECT_EQ(m.catalogue.VoiceCodes[649], "005000009");
    EXPECT_EQ(m.catalogue.VoiceNames[650], "");
    // The two-voice reload must clear every slot the 650-voice list filled, whatever size the
    // arrays keep.
    Load("PSR-550");
    EXPECT_EQ(m.catalogue.VoiceNames[1], "V1");
    for (size_t i = 2; i < m.catalogue.VoiceNames.size(); ++i) {
        ASSERT_EQ(m.catalogue.VoiceNames[i], "") << i;
        ASSERT_EQ(m.catalogue.VoiceCodes[i], "") << i;
    }
    EXPECT_EQ(m.catalogue.TargetCollection->Count(), 2u);
}

struct BadLineCase {
    const char* line;
    int32_t error;
};

class BadVoiceLine : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(BadVoiceLine, StopsThereWithANumberedErrorNamingTheLine) {
    test::TempFolder folder;
    const std::string text = std::string("Old;000000001\r\nKeep;000000002\r\n") + GetParam().line + "\r\nAfter;000000003\r\n";
    test::WriteBytes(folder.file("PSR-2100.dat"), test::Bytes(text.begin(), text.end()));
    KantiboModule1 m;
    test::RecordingUiPort ui;
    VoiceComboList combo;
    try {
        CreateTargetCollection(m, ui, folder.path(), "PSR-2100", "All Types", combo);
        FAIL() << "no error for " << GetParam().line;
    } catch (const RuntimeError& error) {
        // The error number tells what kind of fault the line has, and the description names both
        // the line and the file.
        EXPECT_EQ(error.number(), GetParam().error);
        EXPECT_NE(error.description().find("line 3 of PSR-2100.dat"), std::string::npos) << error.description();
    }
    // What was read before the bad line stays: two voices and three combo entries. No entry is
    // selected (-1), because the read stopped before a selection was made.
    EXPECT_EQ(m.catalogue.TargetCollection->Count(), 2u);
    EXPECT_EQ(m.catalogue.VoiceNames[1], "Keep");
    EXPECT_EQ(m.catalogue.VoiceNames[2], "");
    EXPECT_EQ(combo.entries.size(), 3u);
    EXPECT_EQ(combo.selected, -1);
}

// No ';' gives kErrInvalidCall, and Twice reuses Old's code 000000001, giving kErrKeyExists. Each
// of the other lines gives kErrTypeMismatch: a short code, a letter, a trailing blank, or a field
// of 128, which is past the 0 to 127 data byte range.
INSTANTIATE_TEST_SUITE_P(Lines, BadVoiceLine,
                         ::testing::Values(BadLineCase{"No separator 000000004", kErrInvalidCall},
                                           BadLineCase{"Twice;000000001", kErrKeyExists},
                                           BadLineCase{"Short;12345", kErrTypeMismatch},
                                           BadLineCase{"Letters;00000000x", kErrTypeMismatch},
                                           BadLineCase{"Blank after;000000004 ", kErrTypeMismatch},
                                           BadLineCase{"Not a data byte;000128000", kErrTypeMismatch}));

TEST(VoiceListFileName, SoundCardsShareOneFile) {
    // Both sound card models map to one file, while another model such as PSR-3000 just gets .dat
    // added.
    EXPECT_EQ(VoiceListFileName("GM Sound Card"), "XG Sound Card.dat");
    EXPECT_EQ(VoiceListFileName("XG Sound Card"), "XG Sound Card.dat");
    EXPECT_EQ(VoiceListFileName("PSR-3000"), "PSR-3000.dat");
}

}  // namespace
}  // namespace kantibo
