/*
 * Checks how DescribeSysex names parameter changes of the XG form, where the address bytes after
 * the header pick a parameter table. Each row of a parameterised suite pairs hex message text with
 * the exact line expected. The last test sums the code ranges of each parameter-name table and
 * compares each sum with a fixed count. Addresses with no name echo the whole message, with F0
 * added, after the labels already written. Values print in several forms: master volume as hex
 * "7F", two-byte values as hex pairs, and many one-byte values in decimal padded to width three
 * (40 hex as "  64").
 */
#include <gtest/gtest.h>

#include "events/SysexDescriber.h"
#include "events/XgParameterNames.h"

namespace kantibo {
namespace {

struct XgCase {
    const char* text;
    const char* line;
};

class XgLine : public ::testing::TestWithParam<XgCase> {};

// DescribeSysex has no port, so any fault throws and fails the case instead of producing a line.
TEST_P(XgLine, DescribesTheParameterChange) { EXPECT_EQ(DescribeSysex(GetParam().text), GetParam().line); }

// The expected parameter numbers keep their uneven spacing: "Parameter  1" and "Parameter  11"
// have two blanks, while "Parameter 9" and "Parameter 5" have one. The comparison is exact, so any
// change to a table's label text shows up here. An unknown sub-address such as 02 05 gives "XG "
// and nothing more, not the hex echo.
INSTANTIATE_TEST_SUITE_P(
    SystemAndEffects, XgLine,
    ::testing::Values(
        XgCase{"43 10 4C 00 00 7E 00 F7 ", "XG System On"},
        XgCase{"43 10 4C 00 00 04 7F F7 ", "XG Master Volume= 7F"},
        XgCase{"43 10 4C 00 00 00 00 04 00 00 F7 ", "XG Master Tune= 00 04 00 00"},
        XgCase{"43 10 4C 00 00 7F 00 F7 ", "XG All Parameter Reset"},
        XgCase{"43 10 4C 00 00 05 00 F7 ", "XG F0 43 10 4C 00 00 05 00 F7 "},
        XgCase{"43 10 4C 02 01 00 01 00 F7 ", "XG Effect1 Reverb Type Hall 1"},
        XgCase{"43 10 4C 02 01 20 41 02 F7 ", "XG Effect1 Chorus Type Chorus 7"},
        XgCase{"43 10 4C 02 01 40 05 00 F7 ", "XG Effect1 Variation Type Delay L,C,R"},
        XgCase{"43 10 4C 02 01 02 40 F7 ", "XG Effect1 Reverb Parameter  1=  64"},
        XgCase{"43 10 4C 02 01 0A 40 F7 ", "XG Effect1 Reverb Parameter 9=  64"},
        XgCase{"43 10 4C 02 01 10 40 F7 ", "XG Effect1 Reverb Parameter  11=  64"},
        XgCase{"43 10 4C 02 01 22 40 F7 ", "XG Effect1 Chorus Parameter  1=  64"},
        XgCase{"43 10 4C 02 01 35 40 F7 ", "XG Effect1 Chorus Parameter  16=  64"},
        XgCase{"43 10 4C 02 01 2C 40 F7 ", "XG Effect1 Chorus  Return =  64"},
        XgCase{"43 10 4C 02 01 75 40 F7 ", "XG Effect1 Variation Parameter  16=  64"},
        XgCase{"43 10 4C 02 01 42 01 02 F7 ", "XG Effect1 Variation Parameter  1= 01 02"},
        XgCase{"43 10 4C 02 01 4A 01 02 F7 ", "XG Effect1 Variation Parameter 5= 01 02"},
        XgCase{"43 10 4C 02 01 51 01 02 F7 ", "XG Effect1 Variation Parameter  8= 01 02"},
        XgCase{"43 10 4C 02 01 49 01 02 F7 ", "XG Effect1 F0 43 10 4C 02 01 49 01 02 F7 "},
        XgCase{"43 10 4C 02 01 5A 00 F7 ", "XG Effect1 Variation Connection = Insertion"},
        XgCase{"43 10 4C 02 05 00 00 F7 ", "XG "},
        XgCase{"43 10 4C 02 04 00 03 F7 ", "XG MultiEQ Type= Rock "},
        XgCase{"43 10 4C 02 04 12 20 F7 ", "XG MultiEQ EQ Freq 5 =  32"}));

// Insertion and vocal harmony messages. The DSP label depends on the second address byte ("DSP 2"
// for 00, "DSP 4" for 02, none for 07). A few labels carry a blank before "=" and others do not.
INSTANTIATE_TEST_SUITE_P(
    InsertionAndHarmony, XgLine,
    ::testing::Values(
        XgCase{"43 10 4C 03 02 0C 01 F7 ", "XG Effect2 DSP 4 Insertion  Channel =  1"},
        XgCase{"43 10 4C 03 07 0C 01 F7 ", "XG Effect2 Insertion  Channel =  1"},
        XgCase{"43 10 4C 03 00 00 49 00 F7 ", "XG Effect2 DSP 2 Insertion Effect = Distortion Heavy"},
        XgCase{"43 10 4C 03 00 20 40 F7 ", "XG Effect2 DSP 2 Insertion Parameter  11 =  64"},
        XgCase{"43 10 4C 03 00 0B 40 F7 ", "XG Effect2 DSP 2 Insertion Parameter  10=  64"},
        XgCase{"43 10 4C 03 00 3A 01 02 F7 ", "XG Effect2 DSP 2 Insertion Parameter 6= 01 02"},
        XgCase{"43 10 4C 03 00 32 01 02 F7 ", "XG Effect2 DSP 2 Insertion Parameter  2 = 01 02"},
        XgCase{"43 10 4C 03 00 42 01 02 F7 ", "XG Effect2 DSP 2 Insertion Parameter  10 = 01 02"},
        XgCase{"43 10 4C 03 00 01 00 F7 ", "XG Effect2 DSP 2 F0 43 10 4C 03 00 01 00 F7 "},
        XgCase{"43 10 4C 04 00 0C 40 F7 ", "XG Vocal Harmony Insertion Part is On"},
        XgCase{"43 10 4C 04 00 0C 00 F7 ", "XG Vocal Harmony Insertion Part is Off"},
        XgCase{"43 10 4C 04 00 00 4C 00 F7 ", "XG Vocal Harmony  Insertion Effect = 3 Band EQ  "}));

// Part and drum-setup messages put the part or note number, taken from the address, into the line
// in decimal, for example 24 hex as "36". An unlisted parameter of a known part still gets the
// part prefix before the hex echo.
INSTANTIATE_TEST_SUITE_P(
    PartsAndDrums, XgLine,
    ::testing::Values(
        XgCase{"43 10 4C 08 09 07 00 F7 ", "XG MultiPart Part # =  9 , Part Mode = Other Parts"},
        XgCase{"43 10 4C 08 09 07 02 F7 ", "XG MultiPart Part # =  9 , Part Mode = Drums"},
        XgCase{"43 10 4C 08 00 03 05 F7 ", "XG MultiPart Part # =  0 , Program Number =  5"},
        XgCase{"43 10 4C 08 01 09 40 7F F7 ", "XG MultiPart Part # =  1 , Detune = 40 7F"},
        XgCase{"43 10 4C 08 00 30 01 F7 ", "XG MultiPart Part # =  0 , Rcv Pitch Bend On/0ff =  1"},
        XgCase{"43 10 4C 08 00 70 00 F7 ", "XG MultiPart Part # =  0 , F0 43 10 4C 08 00 70 00 F7 "},
        XgCase{"43 10 4C 0A 03 46 40 F7 ", "XG Part 03 "},
        XgCase{"43 10 4C 0A 03 41 40 F7 ", "XG Part 03 Pitch Bend offset Level=  64"},
        XgCase{"43 10 4C 10 01 0E 40 F7 ", "XG A/D Part 01 Pan =  64"},
        XgCase{"43 10 4C 30 24 00 40 F7 ", "XG Drum Setup, SetUp # = 0 Note # =  36 Pitch Coarse =  64"},
        XgCase{"43 10 4C 31 26 09 00 01 F7 ", "XG Drum Setup, SetUp # = 1 Note # =  38 Rcv Note Off = 00 01"},
        XgCase{"43 10 4C 20 00 00 00 F7 ", "XG F0 43 10 4C 20 00 00 00 F7 "},
        // A message ending with F7 right after its address shows F7 as the value.
        XgCase{"43 10 4C 08 00 0B F7 ", "XG MultiPart Part # =  0 , Volume =  247"}));

// The tables are counted against the parameter lists they were written from.
TEST(XgParameterTables, HoldEveryListedParameter) {
    // Each table row covers the inclusive code range first..last, so a row with first equal to
    // last counts 1. The generic lambda works for any table whose rows have first and last
    // members.
    auto codes = [](const auto& rows) {
        int count = 0;
        for (const auto& row : rows) count += row.last - row.first + 1;
        return count;
    };
    // A row that is added, dropped or given a wrong bound changes these sums.
    EXPECT_EQ(codes(kXgSystem), 9);
    EXPECT_EQ(codes(kXgEffect1), 72);
    EXPECT_EQ(codes(kXgMultiEq), 18);
    EXPECT_EQ(codes(kXgEffect2), 36);
    EXPECT_EQ(codes(kXgVocalHarmony), 25);
    EXPECT_EQ(codes(kXgMultiPart), 108);
    EXPECT_EQ(codes(kXgPartOffsetLevels), 6);
    EXPECT_EQ(codes(kXgAdPart), 11);
    EXPECT_EQ(codes(kXgDrumSetup), 20);
}

}  // namespace
}  // namespace kantibo
