/*
 * Checks the exported name lookups and how the interface answers a null or a fresh file object.
 * QZ_ErrText turns an error code into the name of its constant, and QZ_TypeName does the same for
 * an event type word. Each parameterised suite pairs an input with the exact text expected,
 * including the fallback text for values that have no name. The lifecycle tests pin the version
 * text and check that exports given a null object return QZ_ERR_UNINITIALIZED, or 0 for QZ_Free.
 * They also check that a new object has no events to read and no resolution.
 */
#include <gtest/gtest.h>

#include <string>

#include "QZ_midifile.h"

namespace qz::test {
namespace {

// One row of the error suite: a code and the exact text QZ_ErrText must return for it.
struct ErrCase {
    int32_t code;
    const char* text;
};

class ErrTextTest : public ::testing::TestWithParam<ErrCase> {};

// EXPECT_STREQ compares the characters, so it does not matter where the returned text is stored.
TEST_P(ErrTextTest, NamesTheCode) { EXPECT_STREQ(QZ_ErrText(GetParam().code), GetParam().text); }

// Codes 39 and -1 have no name and both get the same fallback text, so a negative code is treated
// like an unknown one.
INSTANTIATE_TEST_SUITE_P(Codes, ErrTextTest,
                         ::testing::Values(ErrCase{0, "QZ_ERR_NONE"}, ErrCase{7, "QZ_ERR_LOAD"},
                                           ErrCase{30, "QZ_ERR_RANGE_EVENTLIST"},
                                           ErrCase{38, "QZ_ERR_CWINS_NO_INSTRUMENT"},
                                           ErrCase{39, "No Err Text Found"}, ErrCase{-1, "No Err Text Found"}));

struct TypeCase {
    uint32_t type;
    const char* text;
};

class TypeNameTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeNameTest, NamesTheType) { EXPECT_STREQ(QZ_TypeName(GetParam().type), GetParam().text); }

// The lookup is by whole value: 0xFFFF has a name of its own, while 0, 0x100 and 0x220400 get the
// fallback.
INSTANTIATE_TEST_SUITE_P(
    Types, TypeNameTest,
    ::testing::Values(TypeCase{0x400, "QZ_CONTROLLER_TYPE"}, TypeCase{2, "QZ_RAW_EVENT"},
                      TypeCase{0xFFFF, "QZ_TYPE_MASK"}, TypeCase{0x42FF01, "QZ_CHORD_NAME"},
                      TypeCase{0x210400, "QZ_POLY"}, TypeCase{0xB01, "QZ_END_OF_TRACK"},
                      TypeCase{0xFF01, "QZ_OTHER_YAMAHA_META"},
                      // Note offs and RPN parts have no name.
                      TypeCase{0x100, "No Type Found"}, TypeCase{0x220400, "No Type Found"},
                      TypeCase{0, "No Type Found"}));

TEST(Lifecycle, VersionIsAConstant) { EXPECT_STREQ(QZ_GetVersion(), "QZ MIDIFILE version 1.20"); }

TEST(Lifecycle, NullFileGivesUninitialisedOrNothing) {
    EXPECT_EQ(QZ_Free(nullptr), 0u);
    EXPECT_EQ(QZ_Load(nullptr, "x.mid"), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(QZ_Save(nullptr, "x.mid", 0), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(QZ_SetFirst(nullptr, true), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(QZ_Rewind(nullptr), uint32_t{QZ_ERR_UNINITIALIZED});
    // The output is set to 7 beforehand so the check after the call can show that a null object
    // leaves it untouched.
    int32_t value = 7;
    EXPECT_EQ(QZ_ReadPPQN(nullptr, &value), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(value, 7);
    int32_t bar = 5, beat = 5, tick = 5;
    // Both forms of QZ_GetTaktBeatTick are checked; unlike QZ_ReadPPQN, they write their outputs,
    // which must sum to zero.
    EXPECT_EQ(QZ_GetTaktBeatTick(nullptr, 100, &bar, &beat, &tick), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(bar + beat + tick, 0);
    bar = beat = tick = 5;
    EXPECT_EQ(QZ_GetTaktBeatTick(nullptr, 100, 0, 0, 4, 4, &bar, &beat, &tick), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(bar + beat + tick, 0);
    QZ_Delete(nullptr);
}

// An object without a load reports QZ_ERR_RANGE_EVENTLIST when an event is read and QZ_ERR_NO_PPQN
// when the resolution is asked for.
TEST(Lifecycle, NewObjectHasNothingToRead) {
    MIDIFile* file = QZ_Init();
    ASSERT_NE(file, nullptr);
    int32_t id, channel, time, resolution;
    uint32_t type;
    EXPECT_EQ(QZ_ReadEvent(file, &id, &channel, &time, &type), uint32_t{QZ_ERR_RANGE_EVENTLIST});
    EXPECT_EQ(QZ_ReadPPQN(file, &resolution), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_EQ(QZ_Free(file), 0u);
}

}  // namespace
}  // namespace qz::test
