/*
 * Checks the voice list files in the data folder for each target model, and Master.dat. LoadList
 * builds a model's target collection through CreateTargetCollection and fails the test on any UI
 * message. The parameterized tests check the General MIDI set, drum kits and name rules in each
 * list, that every target code of a table the model can use is in its list, and that the Latin
 * kits appear only for Mega Voice models. Further tests check that Master.dat names every code of
 * every model list and table, and that every line of every file ends with CR LF.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "foundation/Collection.h"
#include "foundation/ModuleState.h"
#include "foundation/ProgramFolder.h"
#include "foundation/TextFiles.h"
#include "support/RecordingUiPort.h"
#include "voices/MegaVoiceSubstitution.h"
#include "voices/ModelGroups.h"
#include "voices/TargetVoiceList.h"
#include "voices/VoiceCode.h"

// The voice lists shipped in data/: every model's list loads, and every voice
// the conversion tables can write is one the target model's list names.

namespace kantibo {
namespace {

// Fifteen models; each must have a list file named by VoiceListFileName.
const std::vector<std::string> kModels = {
    "TYROS2",   "TYROS",    "PSR-S900", "PSR-9000", "PSR-3000", "PSR-2000",      "PSR-2100",      "PSR-1500",
    "PSR-1000", "PSR-1100", "PSR-740",  "PSR-550",  "PSR-450",  "XG Sound Card", "GM Sound Card",
};

std::string DataFolder() {
    // KANTIBO_TEST_DATA, when set, takes precedence over the folder beside the sources.
    if (const char* folder = std::getenv("KANTIBO_TEST_DATA")) return folder;
    // Three parent_path calls climb from this file to the folder above tests, where data sits.
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data").string();
}

Collection LoadList(const std::string& model) {
    KantiboModule1 m;
    test::RecordingUiPort ui;
    VoiceComboList combo;
    CreateTargetCollection(m, ui, DataFolder(), model, "All Types", combo);
    EXPECT_TRUE(ui.messages.empty()) << model;
    return *m.catalogue.TargetCollection;
}

std::set<std::string> TargetCodes(MegaVoiceTable table) {
    std::set<std::string> codes;
    // Only the replacement voice of each row, that is, the codes the tables can write.
    for (const auto& row : MegaVoiceRows(table)) codes.insert(FormatVoiceCode(row.msb, row.lsb, row.program));
    return codes;
}

std::set<std::string> SourceCodes(MegaVoiceTable table) {
    std::set<std::string> codes;
    for (const auto& row : MegaVoiceRows(table)) {
        for (const char* code : row.codes) {
            if (code != nullptr) codes.insert(code);
        }
    }
    return codes;
}

class ShippedVoiceList : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedVoiceList, LoadsWithTheGeneralMidiSetAndDrumKits) {
    const std::string& model = GetParam();
    ASSERT_TRUE(std::filesystem::exists(JoinPath(DataFolder(), VoiceListFileName(model)))) << model;
    const Collection list = LoadList(model);
    for (int program = 0; program < 128; ++program) {
        EXPECT_TRUE(list.Contains(FormatVoiceCode(0, 0, program))) << model << " program " << program;
    }
    EXPECT_TRUE(list.Contains("127000000")) << model;
    EXPECT_TRUE(list.Contains("127000040")) << model;  // the brush kit the older models' kit rule writes
    for (const auto& [code, name] : list.Entries()) {
        EXPECT_TRUE(ParseVoiceCode(code).has_value()) << model << ": " << code;
        EXPECT_FALSE(name.empty()) << code;
        EXPECT_EQ(name.find_first_of(";["), std::string::npos) << name;
        // A name starts with "Mega" exactly when the code's bank MSB is 8.
        EXPECT_EQ(name.rfind("Mega", 0) == 0, BankMsbOfCode(code) == 8) << name;
    }
}

TEST_P(ShippedVoiceList, NamesEveryVoiceTheMegaVoiceTablesWriteForIt) {
    const std::string& model = GetParam();
    const Collection list = LoadList(model);
    std::set<std::string> needed;
    // Codes are gathered over all three modes, since a model may get a different table in each.
    for (const char* mode : {"Panel", "XG", "GM"}) {
        for (const auto& code : TargetCodes(MegaVoiceTableFor(mode, model))) {
            // The XG table puts one Mega sax on a keyboard Panel bank that a
            // sound card does not have.
            if (IsSoundCard(model) && ParseVoiceCode(code)->lsb >= 112) continue;
            needed.insert(code);
        }
    }
    for (const auto& code : needed) EXPECT_TRUE(list.Contains(code)) << model << " lacks " << code;
}

TEST_P(ShippedVoiceList, HasTheLatinKitsExactlyWhenTheModelPlaysThem) {
    const Collection list = LoadList(GetParam());
    // Present exactly when IsMegaVoiceModel is true for the model, and absent otherwise.
    EXPECT_EQ(list.Contains("126000040"), IsMegaVoiceModel(GetParam()));
    EXPECT_EQ(list.Contains("126000043"), IsMegaVoiceModel(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Models, ShippedVoiceList, ::testing::ValuesIn(kModels),
                         [](const auto& info) {
                             std::string name;
                             // Test parameter names may hold only letters, digits and underscores,
                             // so "XG Sound Card" becomes "XG_Sound_Card" and "PSR-S900" becomes
                             // "PSR_S900".
                             for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(ShippedVoiceLists, TyrosTwoKeepsEveryMegaVoiceTheTablesKnow) {
    const Collection list = LoadList("TYROS2");
    for (auto table : {MegaVoiceTable::Panel, MegaVoiceTable::S900, MegaVoiceTable::PanelOther, MegaVoiceTable::XG,
                       MegaVoiceTable::GM}) {
        // TYROS2 must hold every source code of every table, not only the targets.
        for (const auto& code : SourceCodes(table)) EXPECT_TRUE(list.Contains(code)) << code;
    }
}

TEST(ShippedVoiceLists, WritePassPanelRuleTargetsAreNamed) {
    // Each of these four models must name all twelve codes below.
    for (const char* model : {"TYROS", "PSR-3000", "PSR-S900", "TYROS2"}) {
        const Collection list = LoadList(model);
        for (const char* code : {"000113000", "000116024", "000115024", "008000001", "008000002", "008001002",
                                 "008000003", "008000004", "008000016", "008000017", "008000018", "008000019"}) {
            EXPECT_TRUE(list.Contains(code)) << model << " lacks " << code;
        }
    }
    for (const char* model : {"PSR-3000", "PSR-S900"}) EXPECT_TRUE(LoadList(model).Contains("000115026")) << model;
    EXPECT_TRUE(LoadList("PSR-2000").Contains("000112095"));
}

TEST(ShippedVoiceLists, MasterListNamesEveryVoiceWithAThreeCharacterPrefix) {
    test::RecordingUiPort ui;
    const std::string text = ReadTextFileContents(ui, JoinPath(DataFolder(), "Master.dat"));
    ASSERT_FALSE(text.empty());
    // The last line must also end with CR LF, which is checked before the text is split.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    Collection master;
    for (const auto& line : SplitTextList(text)) {
        const auto semicolon = line.find(';');
        ASSERT_NE(semicolon, std::string::npos) << line;
        const std::string name = line.substr(0, semicolon);
        const std::string code = line.substr(semicolon + 1);
        ASSERT_TRUE(ParseVoiceCode(code).has_value()) << line;
        ASSERT_FALSE(master.Contains(code)) << "listed twice: " << code;
        // A name needs more than three characters, with a blank at index 2 after its two-character
        // prefix.
        ASSERT_GT(name.size(), 3u) << line;
        EXPECT_EQ(name[2], ' ') << line;
        // Added only after the duplicate check, so a code listed twice stops the test.
        master.Add(name, code);
    }
    for (const auto& model : kModels) {
        const Collection list = LoadList(model);
        for (const auto& [code, name] : list.Entries()) {
            EXPECT_TRUE(master.Contains(code)) << "Master.dat lacks " << code << " of " << model;
        }
    }
    for (auto table : {MegaVoiceTable::Panel, MegaVoiceTable::S900, MegaVoiceTable::PanelOther, MegaVoiceTable::XG,
                       MegaVoiceTable::GM}) {
        for (const auto& code : SourceCodes(table)) EXPECT_TRUE(master.Contains(code)) << code;
    }
}

TEST(ShippedVoiceLists, EveryVoiceLineEndsWithCrLf) {
    test::RecordingUiPort ui;
    // Kept in a set, so a file named twice is read only once.
    std::set<std::string> files = {"Master.dat"};
    for (const auto& model : kModels) files.insert(VoiceListFileName(model));
    for (const auto& file : files) {
        const std::string text = ReadTextFileContents(ui, JoinPath(DataFolder(), file));
        ASSERT_FALSE(text.empty()) << file;
        size_t lineFeeds = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\n') continue;
            ++lineFeeds;
            // Every line feed must follow a carriage return, so a bare LF at index 0 also fails.
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << file;
        }
        EXPECT_GT(lineFeeds, 0u) << file;
        // The file must end with a line feed, so its last line is terminated.
        EXPECT_EQ(text.back(), '\n') << file;
    }
}

}  // namespace
}  // namespace kantibo
