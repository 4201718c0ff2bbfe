#include <gtest/gtest.h>

#include "foundation/ModuleState.h"
#include "support/RecordingUiPort.h"
#include "voices/PanelVoiceMapping.h"
#include "VoiceFixtures.h"

namespace kantibo {
namespace {

using test::kLsbOffset;
using test::kMsbOffset;
using test::kProgramOffset;

struct FindCase {
    const char* name;
    const char* code;
    const char* found;
};

class FindbynameTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindbynameTest, FindsTheFirstNonXgNonMegaVoiceWithTheProgramWhoseNameHoldsTheKey) {
    KantiboModule1 m;
    test::SetTargetList(m, {
                               {"XG GrandPiano", "000001000"},
                               {"MegaGrandPiano", "008000000"},
                               {"X g Concert Grand", "000114000"},
                               {" mEGA Concert Grand", "000115000"},
                               {"Bright", "000112001"},
                               {"Concert Grand Piano", "000113000"},
                               {"Grand Piano", "000112000"},
                           });
    test::RecordingUiPort ui;
    EXPECT_EQ(Findbyname(m.catalogue, ui, GetParam().name, GetParam().code), GetParam().found);
    EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, FindbynameTest,
    ::testing::Values(
        // "Mega", "Live", "Cool" lose four characters, "Swee" five.
        FindCase{"Mega Grand Piano X", "008000000", "000113000"},
        FindCase{"LiveGrand Piano", "000000000", "000113000"},
        FindCase{"CoolGrand Piano", "000000000", "000113000"},
        FindCase{"SweetGrand Piano", "000000000", "000113000"},
        // The key keeps 10 characters, ignoring blanks and case.
        FindCase{"Concert Grand Piano Deluxe", "000000000", "000113000"},
        FindCase{"  GRAND   piano  ", "000000000", "000113000"},
        // Names beginning "xg" or "mega" (blanks and case aside) are never chosen.
        FindCase{"Concert Grand", "000000000", "000113000"},
        // Only voices with the code's program number count.
        FindCase{"Bright", "000000000", ""},
        FindCase{"Bright", "000005001", "000112001"},
        FindCase{"Harpsichord", "000000006", ""}));

TEST(Findbyname, EmptyPlacesAfterTheLastVoiceNeverMatch) {
    KantiboModule1 m;
    test::SetTargetList(m, {});
    test::RecordingUiPort ui;
    EXPECT_EQ(Findbyname(m.catalogue, ui, "", "000000000"), "");
}

struct PanelCase {
    const char* mode;
    const char* code;
    int msb, lsb;  // expected bank bytes afterwards
    bool flag12;
};

class ProcessPanelTest : public ::testing::TestWithParam<PanelCase> {
protected:
    void SetUp() override {
        test::SetTargetList(m, {
                                   {"Acoustic Guitar (nylon) 117", "000117024"},
                                   {"XG-Acoustic Guitar (nylon)", "000000024"},
                                   {"Steel 112", "000112025"},
                                   {"XG-Rock Organ", "000000018"},
                                   {"Concert Strings", "000118048"},
                               });
        test::SetSourceList(m, {
                                   {"GM Acoustic Guitar (nylon)", "000000024"},
                                   {"GM Acoustic Guitar (steel)", "000000025"},
                                   {"GM Rock Organ", "000000018"},
                                   {"PN Acoustic Guitar (nylon) 117", "000117024"},
                                   {"PN Odd Nylon", "000120024"},
                                   {"PN Odd Steel", "000120025"},
                                   {"XG Strings", "000008048"},
                               });
    }
    KantiboModule1 m;
    test::RecordingUiPort ui;
};

TEST_P(ProcessPanelTest, RewritesTheBankToATargetPanelVoiceWithTheSameProgram) {
    const auto& c = GetParam();
    test::PrepareProgramChange(m, c.code);
    m.catalogue.VoiceMode = c.mode;
    const int program = m.image.FileImage.at(kProgramOffset);
    ProcessPanel(m, ui);
    EXPECT_EQ(m.image.FileImage.at(kMsbOffset), c.msb);
    EXPECT_EQ(m.image.FileImage.at(kLsbOffset), c.lsb);
    EXPECT_EQ(m.image.FileImage.at(kProgramOffset), program);
    EXPECT_EQ(m.voice.ChannelProgram[1], program);
    EXPECT_EQ(m.EditFlags[kFlagConvertedUnknownBanks], c.flag12);
    EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ProcessPanelTest,
    ::testing::Values(
        // Bank LSB below 102, code in the source: searched by its name even
        // though the target has the voice; no flag.
        PanelCase{"Panel", "000000024", 0, 117, false},
        // Code unknown to the source, its GM code known: flag only when found.
        PanelCase{"Panel", "000005024", 0, 117, true},
        PanelCase{"Panel", "000005025", 0, 112, false},  // fallback, target has 000112025
        PanelCase{"Panel", "000005018", 0, 0, false},    // fallback, no 000112018
        PanelCase{"Panel", "000005030", 0, 5, false},    // in neither list: untouched
        // Bank LSB 102 or more.
        PanelCase{"Panel", "000117024", 0, 117, false},  // in the target: untouched
        PanelCase{"Panel", "000120024", 0, 0, false},    // source name with prefix finds nothing
        PanelCase{"Panel", "000120025", 0, 112, false},
        PanelCase{"Panel", "000121040", 0, 0, false},    // in neither list: reset
        // "Panel+XG" looks at the target first, whatever the bank.
        PanelCase{"Panel+XG", "000000024", 0, 0, false},
        PanelCase{"Panel+XG", "000008048", 0, 0, false},
        PanelCase{"Panel+XG", "000003024", 0, 0, false},
        PanelCase{"Panel+XG", "000120025", 0, 112, false},
        PanelCase{"Panel+XG", "000117024", 0, 117, false},
        // Other modes leave the bank alone.
        PanelCase{"XG", "000005018", 0, 5, false},
        PanelCase{"GM", "000121040", 0, 121, false},
        PanelCase{"Unchanged", "000121040", 0, 121, false}));

TEST_F(ProcessPanelTest, BankMsbIsZeroEvenWhenTheChannelHadAnotherBank) {
    test::PrepareProgramChange(m, "064005024");
    m.catalogue.VoiceMode = "Panel";
    ProcessPanel(m, ui);
    EXPECT_EQ(m.image.FileImage.at(kMsbOffset), 0);
    EXPECT_EQ(m.image.FileImage.at(kLsbOffset), 117);
}

TEST_F(ProcessPanelTest, ChannelWithoutBankSelectKeepsTheHeaderByte) {
    test::PrepareProgramChange(m, "000121040");
    m.catalogue.VoiceMode = "Panel+XG";
    m.voice.ChannelMsbOffset[1] = 0;
    m.voice.ChannelLsbOffset[1] = 0;
    const ByteImage before = m.image.FileImage;
    ProcessPanel(m, ui);
    EXPECT_EQ(m.image.FileImage, before);
    EXPECT_TRUE(ui.messages.empty());
}

// A bank LSB sent without its MSB gives a code that names no voice: the
// file's choice, not a fault; the voice is left as it is.
TEST_F(ProcessPanelTest, ACodeWithoutItsBankMsbIsLeftAlone) {
    for (const char* mode : {"Panel", "Panel+XG"}) {
        test::PrepareProgramChange(m, "000121040");
        m.voice.CurrentVoiceCode = "-001000005";
        m.catalogue.VoiceMode = mode;
        const ByteImage before = m.image.FileImage;
        ProcessPanel(m, ui);
        EXPECT_EQ(m.image.FileImage, before) << mode;
        EXPECT_TRUE(ui.messages.empty()) << mode;
    }
}

TEST_F(ProcessPanelTest, BankOffsetOutsideTheImageIsReportedAndTheWalkGoesOn) {
    test::PrepareProgramChange(m, "064121040");
    m.catalogue.VoiceMode = "Panel";
    m.voice.ChannelLsbOffset[1] = 5000;
    ProcessPanel(m, ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("ProcessPanel"), std::string::npos);
    EXPECT_EQ(m.image.FileImage.at(kMsbOffset), 0);  // written before the error
}

}  // namespace
}  // namespace kantibo
