/*
 * Checks the note and velocity rules for moving a part between Mega Voice codes and standard
 * codes, and the lookup functions beside them. Each VelocityCase picks one of three rule functions
 * through Rule, feeds it a note and velocity, and compares both outputs. MegaGroupOf gives the
 * group a code falls in, and that group picks the limits and factors in the case comments.
 * MapPercussionNote maps a drum note number to another note, and IsLatinKitCode singles out two
 * kit codes.
 */
#include <gtest/gtest.h>

#include "voices/PercussionNoteMap.h"
#include "voices/VelocityRules.h"

namespace kantibo {
namespace {

// Selects which of the three rule functions a case calls.
enum class Rule { MegaToStandard, MegaToMega, StandardToMega };

struct VelocityCase {
    Rule rule;
    // oldCode is the voice before and newCode the voice after, but each function takes only the
    // codes it needs.
    const char* oldCode;
    const char* newCode;
    int note, velocity;
    int expectedNote, expectedVelocity;
};

class VelocityRule : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(VelocityRule, RescalesBetweenMegaVoiceAndStandardVelocityRanges) {
    const auto& c = GetParam();
    // MegaToStandard gets only the old code and StandardToMega only the new one, so the other
    // column is never read for them.
    const NoteVelocity in{c.note, c.velocity};
    NoteVelocity out;
    switch (c.rule) {
    case Rule::MegaToStandard: out = MegaToStandard(c.oldCode, in); break;
    // For MegaToMega the old and new group together decide the result. From A, 50 becomes 100 into
    // E, but 51 becomes 30 into B. From D to 008032112, note 50 moves up to 62 and velocity 50
    // becomes 71.
    case Rule::MegaToMega: out = MegaToMega(c.oldCode, c.newCode, in); break;
    case Rule::StandardToMega: out = StandardToMega(c.newCode, in); break;
    }
    EXPECT_EQ(out.note, c.expectedNote);
    EXPECT_EQ(out.velocity, c.expectedVelocity);
}

// This fills the column the tested function does not take, so it is never passed to a function.
constexpr const char* kStandard = "000000024";

// Worked numbers from the cases: group A doubles 50 to 100 but silences note 95. Group B turns 60
// into 120 but silences 61. Group D turns 51 into 72 (51 x 1.42 = 72.42) and note 58 into 70, and
// 100 x 1.42 = 142 is held at 127. From standard, group D moves note 50 to 38 but keeps 5, which
// has no octave below. A group B result of 3 x 0.3 = 0.9 is raised to 1, while velocity 0 stays 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, VelocityRule,
    ::testing::Values(
        // Rule a (groups A, B): noise keys and loud notes silenced, the rest doubled.
        VelocityCase{Rule::MegaToStandard, "008000001", kStandard, 95, 50, 95, 0},
        VelocityCase{Rule::MegaToStandard, "008000001", kStandard, 94, 50, 94, 100},
        VelocityCase{Rule::MegaToStandard, "008002003", kStandard, 60, 61, 60, 0},
        VelocityCase{Rule::MegaToStandard, "008000003", kStandard, 60, 60, 60, 120},
        // Rule c (group C): only the noise keys go.
        VelocityCase{Rule::MegaToStandard, "008001002", kStandard, 95, 100, 95, 0},
        VelocityCase{Rule::MegaToStandard, "008001002", kStandard, 60, 100, 60, 100},
        // Rule d (group D): low notes up an octave, x 1.42.
        VelocityCase{Rule::MegaToStandard, "008000002", kStandard, 58, 51, 70, 72},
        VelocityCase{Rule::MegaToStandard, "008000002", kStandard, 59, 51, 59, 72},
        VelocityCase{Rule::MegaToStandard, "008000002", kStandard, 95, 51, 95, 72},
        VelocityCase{Rule::MegaToStandard, "008000002", kStandard, 96, 51, 96, 0},
        VelocityCase{Rule::MegaToStandard, "008000002", kStandard, 60, 100, 60, 127},
        // Groups E, F, G: their own limit and factor.
        VelocityCase{Rule::MegaToStandard, "008000005", kStandard, 60, 55, 60, 115},
        VelocityCase{Rule::MegaToStandard, "008000005", kStandard, 60, 56, 60, 0},
        VelocityCase{Rule::MegaToStandard, "008000019", kStandard, 60, 80, 60, 88},
        VelocityCase{Rule::MegaToStandard, "008000019", kStandard, 60, 81, 60, 0},
        VelocityCase{Rule::MegaToStandard, "008000082", kStandard, 60, 79, 60, 118},
        VelocityCase{Rule::MegaToStandard, "008000082", kStandard, 60, 80, 60, 0},
        VelocityCase{Rule::MegaToStandard, "008032112", kStandard, 100, 100, 100, 100},
        // Mega to Mega, old group by new group.
        VelocityCase{Rule::MegaToMega, "008000001", "008000004", 60, 50, 60, 100},
        VelocityCase{Rule::MegaToMega, "008000001", "008000003", 60, 51, 60, 30},
        VelocityCase{Rule::MegaToMega, "008000001", "008001002", 60, 100, 60, 127},
        VelocityCase{Rule::MegaToMega, "008000004", "008000002", 60, 50, 60, 70},
        VelocityCase{Rule::MegaToMega, "008000016", "008000000", 60, 50, 60, 85},
        VelocityCase{Rule::MegaToMega, "008000048", "008001002", 60, 40, 60, 120},
        VelocityCase{Rule::MegaToMega, "008000064", "008000002", 60, 50, 60, 115},
        VelocityCase{Rule::MegaToMega, "008000082", "008032112", 60, 61, 60, 0},
        VelocityCase{Rule::MegaToMega, "008001002", "008000005", 60, 50, 60, 30},
        VelocityCase{Rule::MegaToMega, "008001002", "008000017", 60, 50, 60, 15},
        VelocityCase{Rule::MegaToMega, "008001002", "008000002", 60, 50, 60, 40},
        VelocityCase{Rule::MegaToMega, "008001002", "008032112", 95, 50, 95, 0},
        VelocityCase{Rule::MegaToMega, "008000002", "008000000", 60, 50, 60, 35},
        VelocityCase{Rule::MegaToMega, "008000002", "008000018", 60, 50, 60, 20},
        VelocityCase{Rule::MegaToMega, "008000002", "008001002", 60, 50, 60, 65},
        VelocityCase{Rule::MegaToMega, "008000002", "008032112", 50, 50, 62, 71},
        VelocityCase{Rule::MegaToMega, "008032112", "008000001", 99, 99, 99, 99},
        // Standard to Mega, by the new group.
        VelocityCase{Rule::StandardToMega, kStandard, "008000004", 60, 100, 60, 47},
        VelocityCase{Rule::StandardToMega, kStandard, "008000000", 60, 100, 60, 50},
        VelocityCase{Rule::StandardToMega, kStandard, "008001003", 60, 100, 60, 30},
        VelocityCase{Rule::StandardToMega, kStandard, "008000019", 60, 100, 60, 30},
        VelocityCase{Rule::StandardToMega, kStandard, "008000049", 60, 100, 60, 30},
        VelocityCase{Rule::StandardToMega, kStandard, "008001002", 60, 100, 60, 90},
        VelocityCase{Rule::StandardToMega, kStandard, "008000002", 50, 51, 38, 35},
        VelocityCase{Rule::StandardToMega, kStandard, "008000002", 59, 50, 59, 35},
        // A note with no octave below it keeps its place.
        VelocityCase{Rule::StandardToMega, kStandard, "008000002", 5, 50, 5, 35},
        VelocityCase{Rule::StandardToMega, kStandard, "008099099", 60, 100, 60, 100},
        // A soft note scaled below 1 still sounds at 1; a note off (velocity
        // 0) stays one.
        VelocityCase{Rule::StandardToMega, kStandard, "008000003", 60, 3, 60, 1},
        VelocityCase{Rule::StandardToMega, kStandard, "008000004", 60, 2, 60, 1},
        VelocityCase{Rule::StandardToMega, kStandard, "008000002", 50, 1, 38, 1},
        VelocityCase{Rule::MegaToMega, "008001002", "008000017", 60, 3, 60, 1},
        VelocityCase{Rule::StandardToMega, kStandard, "008000003", 60, 0, 60, 0},
        VelocityCase{Rule::MegaToMega, "008000001", "008000003", 60, 0, 60, 0}));

// Each listed code must land in its group. 008032112 starts with bank 8 like the grouped codes yet
// is Other, as is 000000001.
TEST(MegaGroups, KnowsNineteenCodesInSevenGroups) {
    const std::vector<std::pair<const char*, MegaGroup>> members = {
        {"008000001", MegaGroup::A}, {"008000000", MegaGroup::A}, {"008000003", MegaGroup::B},
        {"008001003", MegaGroup::B}, {"008002003", MegaGroup::B}, {"008001002", MegaGroup::C},
        {"008000002", MegaGroup::D}, {"008000004", MegaGroup::E}, {"008000005", MegaGroup::E},
        {"008000016", MegaGroup::F}, {"008000017", MegaGroup::F}, {"008000018", MegaGroup::F},
        {"008000019", MegaGroup::F}, {"008000048", MegaGroup::G}, {"008000049", MegaGroup::G},
        {"008000056", MegaGroup::G}, {"008000064", MegaGroup::G}, {"008000082", MegaGroup::G},
        {"008032112", MegaGroup::Other}, {"000000001", MegaGroup::Other},
    };
    // The code is streamed into the failure message so that a mismatch names it.
    for (const auto& [code, group] : members) EXPECT_EQ(MegaGroupOf(code), group) << code;
}

struct PercussionCase {
    int note;
    int mapped;
};

class PercussionNote : public ::testing::TestWithParam<PercussionCase> {};

TEST_P(PercussionNote, MapsRangeEdgesAndDefaultsTo26) {
    EXPECT_EQ(MapPercussionNote(GetParam().note), GetParam().mapped);
}

// The cases sit on range edges: 24 and 28 both give 63, and 29 and 35 both give 64. Notes outside
// these ranges give the default 26; this includes 0, 21, 127 and -1, and the gap cases 49 and 53.
INSTANTIATE_TEST_SUITE_P(
    Notes, PercussionNote,
    ::testing::Values(PercussionCase{0, 26}, PercussionCase{21, 26}, PercussionCase{22, 62}, PercussionCase{23, 62},
                      PercussionCase{24, 63}, PercussionCase{28, 63}, PercussionCase{29, 64}, PercussionCase{35, 64},
                      PercussionCase{36, 60}, PercussionCase{41, 60}, PercussionCase{42, 61}, PercussionCase{47, 61},
                      PercussionCase{48, 66}, PercussionCase{49, 26}, PercussionCase{53, 26}, PercussionCase{54, 65},
                      PercussionCase{55, 26}, PercussionCase{59, 26}, PercussionCase{60, 56}, PercussionCase{63, 56},
                      PercussionCase{64, 73}, PercussionCase{65, 74}, PercussionCase{66, 73}, PercussionCase{67, 74},
                      PercussionCase{68, 54}, PercussionCase{71, 54}, PercussionCase{72, 70}, PercussionCase{73, 82},
                      PercussionCase{74, 69}, PercussionCase{75, 78}, PercussionCase{76, 79}, PercussionCase{77, 56},
                      PercussionCase{78, 56}, PercussionCase{79, 26}, PercussionCase{80, 26}, PercussionCase{81, 80},
                      PercussionCase{82, 81}, PercussionCase{83, 26}, PercussionCase{84, 83}, PercussionCase{85, 26},
                      PercussionCase{127, 26}, PercussionCase{-1, 26}));

TEST(LatinKits, AreTheTwoSpecialKitCodes) {
    // Only the two exact codes count: changing the first field to 127 or the last to 041 is
    // rejected.
    EXPECT_TRUE(IsLatinKitCode("126000040"));
    EXPECT_TRUE(IsLatinKitCode("126000043"));
    EXPECT_FALSE(IsLatinKitCode("127000040"));
    EXPECT_FALSE(IsLatinKitCode("126000041"));
}

}  // namespace
}  // namespace kantibo
