/*
 * Checks Mega Voice substitution: which table MegaVoiceTableFor picks for a voice mode and a
 * target model, and what each table does to the bank MSB, bank LSB and program bytes of one
 * program change. Each case builds a module through test::PrepareProgramChange, which stores the
 * channel-1 bank and program offsets in the module's voice state. It then runs a table either by
 * its named function or through ApplyMegaVoiceTable. Further tests walk every row of MegaVoiceRows
 * to check that each listed code is substituted and that each table keeps its shape: unique codes,
 * each with bank MSB 8, and targets that form valid codes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/ModuleState.h"
#include "voices/MegaVoiceSubstitution.h"
#include "voices/VoiceCode.h"
#include "VoiceFixtures.h"

namespace kantibo {
namespace {

using test::kLsbOffset;
using test::kMsbOffset;
using test::kProgramOffset;

// Maps each table to its named conversion function so the row test calls that function directly;
// None runs nothing.
void CallNamedProcedure(MegaVoiceTable table, KantiboModule1& m) {
    switch (table) {
    case MegaVoiceTable::Panel: ConvertMegaVoicePanel(m.image.FileImage, m.voice, kProgramOffset); break;
    case MegaVoiceTable::S900: ConvertMegaVoiceS900(m.image.FileImage, m.voice, kProgramOffset); break;
    case MegaVoiceTable::PanelOther: ConvertMegaVoicePanelOther(m.image.FileImage, m.voice, kProgramOffset); break;
    case MegaVoiceTable::XG: ConvertMegaVoiceXG(m.image.FileImage, m.voice, kProgramOffset); break;
    case MegaVoiceTable::GM: ConvertMegaVoiceGM(m.image.FileImage, m.voice, kProgramOffset); break;
    case MegaVoiceTable::None: break;
    }
}

struct SubstitutionCase {
    const char* mode;
    const char* model;
    MegaVoiceTable table;
    const char* code;
    int msb, lsb, program;
    int recorded;  // -1: ChannelProgram keeps the program read from the file
};

class MegaVoiceSubstitution : public ::testing::TestWithParam<SubstitutionCase> {};

TEST_P(MegaVoiceSubstitution, RowRewritesBankAndProgramForItsModelAndMode) {
    const auto& c = GetParam();
    EXPECT_EQ(MegaVoiceTableFor(c.mode, c.model), c.table);
    KantiboModule1 m;
    test::PrepareProgramChange(m, c.code);
    // Kept so that a case with recorded -1 can check that ChannelProgram was not touched.
    const int programRead = m.voice.ChannelProgram[1];
    CallNamedProcedure(c.table, m);
    EXPECT_EQ(m.image.FileImage.at(kMsbOffset), c.msb);
    EXPECT_EQ(m.image.FileImage.at(kLsbOffset), c.lsb);
    EXPECT_EQ(m.image.FileImage.at(kProgramOffset), c.program);
    // Some rows record a program other than the one they write, e.g. "008032005" on PSR-3000
    // writes 29 but records 28.
    EXPECT_EQ(m.voice.ChannelProgram[1], c.recorded < 0 ? programRead : c.recorded);
    // Substitution must leave the current voice code unchanged and raise no edit flag.
    EXPECT_EQ(m.voice.CurrentVoiceCode, c.code);
    EXPECT_EQ(m.EditFlags, (std::array<bool, kEditFlagCount>{}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MegaVoiceSubstitution,
    ::testing::Values(
        SubstitutionCase{"Panel", "TYROS", MegaVoiceTable::Panel, "008032112", 0, 112, 6, 6},
        SubstitutionCase{"Panel", "TYROS", MegaVoiceTable::Panel, "008001003", 8, 0, 3, 3},
        SubstitutionCase{"Panel+XG", "TYROS", MegaVoiceTable::Panel, "008000000", 8, 0, 2, 2},
        SubstitutionCase{"Panel", "PSR-3000", MegaVoiceTable::Panel, "008032005", 0, 114, 29, 28},
        SubstitutionCase{"Panel+XG", "PSR-3000", MegaVoiceTable::Panel, "008036064", 0, 115, 56, 56},
        SubstitutionCase{"Panel", "PSR-S900", MegaVoiceTable::S900, "008034082", 8, 33, 82, -1},
        SubstitutionCase{"Panel", "PSR-S900", MegaVoiceTable::S900, "008032113", 0, 117, 16, -1},
        SubstitutionCase{"Panel", "PSR-S900", MegaVoiceTable::S900, "008000048", 0, 114, 49, -1},
        SubstitutionCase{"Panel+XG", "PSR-S900", MegaVoiceTable::S900, "008000049", 0, 112, 48, -1},
        SubstitutionCase{"Panel", "PSR-2000", MegaVoiceTable::PanelOther, "008035064", 0, 115, 56, 56},
        SubstitutionCase{"Panel", "PSR-450", MegaVoiceTable::PanelOther, "008032082", 0, 117, 66, 64},
        SubstitutionCase{"Panel+XG", "PSR-1500", MegaVoiceTable::PanelOther, "008000019", 0, 112, 35, 35},
        SubstitutionCase{"Panel", "PSR-9000", MegaVoiceTable::PanelOther, "008001003", 0, 118, 27, 27},
        SubstitutionCase{"XG", "PSR-2000", MegaVoiceTable::XG, "008034048", 0, 44, 44, 48},
        SubstitutionCase{"XG", "TYROS2", MegaVoiceTable::XG, "008032005", 0, 40, 30, 27},
        SubstitutionCase{"XG", "XG Sound Card", MegaVoiceTable::XG, "008001002", 0, 35, 25, 25},
        SubstitutionCase{"XG", "TYROS", MegaVoiceTable::XG, "008002003", 0, 0, 27, 27},
        SubstitutionCase{"GM", "GM Sound Card", MegaVoiceTable::GM, "008000019", 0, 0, 35, 35},
        SubstitutionCase{"GM", "TYROS", MegaVoiceTable::GM, "008035082", 0, 0, 66, 64},
        SubstitutionCase{"GM", "PSR-740", MegaVoiceTable::GM, "008038064", 0, 0, 56, 56}));

struct NoTableCase {
    const char* mode;
    const char* model;
};

class MegaVoiceKept : public ::testing::TestWithParam<NoTableCase> {};

TEST_P(MegaVoiceKept, NoTableAppliesSoTheMegaVoiceStays) {
    EXPECT_EQ(MegaVoiceTableFor(GetParam().mode, GetParam().model), MegaVoiceTable::None);
}

INSTANTIATE_TEST_SUITE_P(Selection, MegaVoiceKept,
                         ::testing::Values(NoTableCase{"Panel+XG", "TYROS2"}, NoTableCase{"Panel", "TYROS2"},
                                           NoTableCase{"Panel", "XG Sound Card"},
                                           NoTableCase{"Panel+XG", "GM Sound Card"},
                                           NoTableCase{"XG", "GM Sound Card"}, NoTableCase{"Unchanged", "TYROS"},
                                           NoTableCase{"Ignore", "PSR-2000"}));

// "008000100" is in no row of any table, so the image and the recorded program must stay as they
// were.
TEST(MegaVoiceSubstitution, CodeNoRowListsChangesNothing) {
    for (auto table : {MegaVoiceTable::Panel, MegaVoiceTable::S900, MegaVoiceTable::PanelOther, MegaVoiceTable::XG,
                       MegaVoiceTable::GM}) {
        KantiboModule1 m;
        test::PrepareProgramChange(m, "008000100");
        // Copied before the call so the whole image can be compared, not just the three bytes.
        const ByteImage before = m.image.FileImage;
        ApplyMegaVoiceTable(table, m.image.FileImage, m.voice, kProgramOffset);
        EXPECT_EQ(m.image.FileImage, before);
        EXPECT_EQ(m.voice.ChannelProgram[1], 100);
    }
}

TEST(MegaVoiceSubstitution, ChannelWithoutBankSelectKeepsTheHeaderByte) {
    KantiboModule1 m;
    test::PrepareProgramChange(m, "008032112");
    // An offset of 0 marks a channel without bank select; a write there would land on the file
    // header.
    m.voice.ChannelMsbOffset[1] = 0;
    m.voice.ChannelLsbOffset[1] = 0;
    ConvertMegaVoiceXG(m.image.FileImage, m.voice, kProgramOffset);
    // Byte 0 is still 'M', the first byte of the header, so neither bank byte was written.
    EXPECT_EQ(m.image.FileImage.at(0), 'M');
    // The program byte is still rewritten and recorded when the bank bytes are missing.
    EXPECT_EQ(m.image.FileImage.at(kProgramOffset), 6);
    EXPECT_EQ(m.voice.ChannelProgram[1], 6);
}

TEST(MegaVoiceSubstitution, EveryListedCodeOfEveryTableIsSubstituted) {
    for (auto table : {MegaVoiceTable::Panel, MegaVoiceTable::S900, MegaVoiceTable::PanelOther, MegaVoiceTable::XG,
                       MegaVoiceTable::GM}) {
        for (const auto& row : MegaVoiceRows(table)) {
            for (const char* code : row.codes) {
                // Null entries in a row's code slots are unused and are skipped.
                if (code == nullptr) continue;
                KantiboModule1 m;
                test::PrepareProgramChange(m, code);
                // Uses ApplyMegaVoiceTable rather than the named functions, so between this test
                // and the row test both entry points run.
                ApplyMegaVoiceTable(table, m.image.FileImage, m.voice, kProgramOffset);
                EXPECT_EQ(m.image.FileImage.at(kMsbOffset), row.msb) << code;
                EXPECT_EQ(m.image.FileImage.at(kLsbOffset), row.lsb) << code;
                EXPECT_EQ(m.image.FileImage.at(kProgramOffset), row.program) << code;
            }
        }
    }
}

struct TableShape {
    MegaVoiceTable table;
    size_t codes;
};

class MegaVoiceTableShape : public ::testing::TestWithParam<TableShape> {};

TEST_P(MegaVoiceTableShape, CodesAreUniqueMegaVoicesAndTargetsArePlayableVoices) {
    std::set<std::string> seen;
    for (const auto& row : MegaVoiceRows(GetParam().table)) {
        for (const char* code : row.codes) {
            if (code == nullptr) continue;
            // The set spans all rows of one table, so a code repeated in another row of the same
            // table also fails here.
            EXPECT_TRUE(seen.insert(code).second) << "listed twice: " << code;
            auto bank = ParseVoiceCode(code);
            ASSERT_TRUE(bank.has_value()) << code;
            EXPECT_EQ(bank->msb, 8) << code;
        }
        // A replacement is a standard voice (bank MSB 0) or another Mega Voice.
        EXPECT_TRUE(row.msb == 0 || row.msb == 8);
        // Formatting and then parsing checks that the msb, lsb and program together make a valid
        // code.
        EXPECT_TRUE(ParseVoiceCode(FormatVoiceCode(row.msb, row.lsb, row.program)).has_value());
        // kProgramNotRecorded means the row leaves ChannelProgram alone, as recorded -1 does in
        // the row cases.
        if (row.recordedProgram != kProgramNotRecorded) {
            EXPECT_GE(row.recordedProgram, 0);
            EXPECT_LE(row.recordedProgram, 127);
        }
    }
    // The count of distinct codes must match the size given for the table, so a dropped or added
    // code is caught.
    EXPECT_EQ(seen.size(), GetParam().codes);
}

// Panel lists 49 codes, S900 lists 22, and each of the other three lists 59.
INSTANTIATE_TEST_SUITE_P(Tables, MegaVoiceTableShape,
                         ::testing::Values(TableShape{MegaVoiceTable::Panel, 49}, TableShape{MegaVoiceTable::S900, 22},
                                           TableShape{MegaVoiceTable::PanelOther, 59},
                                           TableShape{MegaVoiceTable::XG, 59}, TableShape{MegaVoiceTable::GM, 59}));

}  // namespace
}  // namespace kantibo
