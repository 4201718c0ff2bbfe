/*
 * Tests GetEffectName, which takes an effect message as space-separated hex bytes. It looks up the
 * type from the seventh and eighth bytes in kEffectTypeNames and gives an empty name when no row
 * matches. A row with no LSB matches any eighth byte. Names are compared exactly as the table
 * holds them, spelling and trailing blanks included.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "events/EffectTypeNames.h"

namespace kantibo {
namespace {

struct EffectCase {
    const char* text;
    const char* name;
};

class EffectName : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectName, ReadsTheTypeFromTheSeventhAndEighthBytes) {
    EXPECT_EQ(GetEffectName(GetParam().text), GetParam().name);
}

// "07 05" finds Echo but "01 05" finds nothing. This is consistent with Echo's row taking any LSB
// and Hall's rows listing theirs, so Echo is found even when the text ends after 07.
INSTANTIATE_TEST_SUITE_P(Types, EffectName,
                         ::testing::Values(EffectCase{"43 10 4C 02 01 00 01 00 F7 ", "Hall 1"},
                                           EffectCase{"43 10 4C 02 01 00 02 13 F7 ", "Room 4"},
                                           EffectCase{"43 10 4C 02 01 00 07 05 F7 ", "Echo"},
                                           EffectCase{"43 10 4C 03 00 00 62 01 F7 ", "V Dist H + Delay"},
                                           EffectCase{"43 10 4C 03 00 00 62 03 F7 ", "V Dist S + Delay"},
                                           EffectCase{"43 10 4C 03 00 00 4C 00 F7 ", "3 Band EQ  "},
                                           EffectCase{"43 10 4C 03 00 00 4B 08 F7 ", "Steroe Amp Simulator3 "},
                                           EffectCase{"43 10 4C 02 01 00 14 00 F7 ", "Karoke 1"},
                                           EffectCase{"43 10 4C 02 01 00 01 05 F7 ", ""},
                                           EffectCase{"43 10 4C 02 01 00 72 00 F7 ", ""},
                                           EffectCase{"", ""},
                                           // Cut after the seventh byte: no LSB to match.
                                           EffectCase{"43 10 4C 02 01 00 01", ""},
                                           EffectCase{"43 10 4C 02 01 00 07", "Echo"}));

// Counts over the whole table: rows, distinct MSB families, rows that match any LSB, and names
// ending in a blank.
TEST(EffectTypeNames, HoldEveryNameOfEveryFamily) {
    std::set<std::string> families;
    int any = 0;
    int trailingBlank = 0;
    for (const auto& row : kEffectTypeNames) {
        families.insert(row.msb);
        if (row.lsb == nullptr) ++any;
        if (std::string(row.name).back() == ' ') ++trailingBlank;
    }
    EXPECT_EQ(std::size(kEffectTypeNames), 188u);
    EXPECT_EQ(families.size(), 64u);
    EXPECT_EQ(any, 22);
    EXPECT_EQ(trailingBlank, 51);
}

}  // namespace
}  // namespace kantibo
