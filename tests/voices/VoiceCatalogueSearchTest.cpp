#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "voices/VoiceCatalogueSearch.h"

namespace kantibo {
namespace {

const std::vector<std::string> kCatalogue = {"Select Voice", "Grand Piano     [000112001]",
                                             "XG Grand Piano     [000000001]", "Mega Guitar     [008000025]",
                                             "Grand Piano Sweet     [000113001]"};

TEST(CatalogueSearch, FindsAPieceOfTextWhateverItsCase) {
    EXPECT_EQ(FindCatalogueEntry(kCatalogue, "grand", 0), 1u);
    EXPECT_EQ(FindCatalogueEntry(kCatalogue, "grand", 2), 2u);
    EXPECT_EQ(FindCatalogueEntry(kCatalogue, "GUITAR", 0), 3u);
    EXPECT_EQ(FindCatalogueEntry(kCatalogue, "voice", 0), 0u) << "\"Select Voice\" holds it first";
    EXPECT_FALSE(FindCatalogueEntry(kCatalogue, "organ", 0));
    EXPECT_FALSE(FindCatalogueEntry(kCatalogue, "grand", 5));
    EXPECT_TRUE(ContainsIgnoringCase("Mega Guitar", ""));
}

struct PreselectCase {
    const char* assigned;
    size_t entry;
};

class Preselect : public ::testing::TestWithParam<PreselectCase> {};

TEST_P(Preselect, TakesTheAssignedVoiceUpToItsCode) {
    EXPECT_EQ(PreselectedCatalogueEntry(kCatalogue, GetParam().assigned), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Preselect,
    ::testing::Values(PreselectCase{"Grand Piano    [000112001]", 1},   // as a pass writes it: four blanks
                      PreselectCase{"Grand Piano [000112001]", 1},      // as a voice set writes it: one blank
                      PreselectCase{"grand piano sweet [000113001]", 4},
                      PreselectCase{"[000112001]", 0},                  // no name: "Select Voice"
                      PreselectCase{"Organ    [000016000]", 0}, PreselectCase{"Mega Guitar", 3}));

TEST(VoiceTypes, CycleThroughTheSixTypes) {
    std::vector<std::string> seen{"All Types"};
    for (int i = 0; i < 6; ++i) seen.push_back(NextVoiceType(seen.back()));
    EXPECT_EQ(seen, (std::vector<std::string>{"All Types", "Panel", "XG", "SART", "Mega", "GM2", "All Types"}));
    EXPECT_EQ(NextVoiceType("odd"), "All Types");
}

TEST(CatalogueCode, WritesTheItemDataAsNineDigits) {
    EXPECT_EQ(CatalogueCode(8000001), "008000001");
    EXPECT_EQ(CatalogueCode(1), "000000001");
    EXPECT_EQ(CatalogueCode(127127127), "127127127");
}

}  // namespace
}  // namespace kantibo
