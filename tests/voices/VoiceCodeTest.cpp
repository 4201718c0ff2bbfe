#include <gtest/gtest.h>

#include "foundation/ByteImage.h"
#include "foundation/RuntimeError.h"
#include "voices/DataBytePatch.h"
#include "voices/VoiceCode.h"

namespace kantibo {
namespace {

TEST(VoiceCode, FormatsAndParsesNineDigitsOfThreeDataBytes) {
    EXPECT_EQ(FormatVoiceCode(8, 0, 1), "008000001");
    EXPECT_EQ(FormatVoiceCode(127, 127, 127), "127127127");
    EXPECT_THROW(FormatVoiceCode(128, 0, 0), RuntimeError);
    EXPECT_THROW(FormatVoiceCode(0, -1, 0), RuntimeError);

    auto bank = ParseVoiceCode("064005100");
    ASSERT_TRUE(bank.has_value());
    EXPECT_EQ(bank->msb, 64);
    EXPECT_EQ(bank->lsb, 5);
    EXPECT_EQ(bank->program, 100);
    for (const char* bad : {"", "00800000", "0080000010", "008000128", "-08000001", "00800000x", " 08000001"}) {
        EXPECT_FALSE(ParseVoiceCode(bad).has_value()) << bad;
    }
    EXPECT_EQ(BankMsbOfCode("126000040"), 126);
    EXPECT_EQ(BankMsbOfCode("x"), -1);
    EXPECT_EQ(ProgramPartOfCode("000112024"), "024");
}

TEST(PatchDataByte, SkipsOffsetZeroAndRefusesStatusValues) {
    ByteImage image{'M', 'T', 0, 0};
    PatchDataByte(image, 0, 5);
    EXPECT_EQ(image.at(0), 'M');
    PatchDataByte(image, 2, 127);
    EXPECT_EQ(image.at(2), 127);
    EXPECT_THROW(PatchDataByte(image, 3, 128), RuntimeError);
    EXPECT_THROW(PatchDataByte(image, 3, -1), RuntimeError);
    EXPECT_EQ(image.at(3), 0);
    EXPECT_THROW(PatchDataByte(image, 4, 1), RuntimeError);
}

}  // namespace
}  // namespace kantibo
