#include <gtest/gtest.h>

#include "foundation/PositionText.h"

namespace kantibo {
namespace {

TEST(PositionText, WritesMeasureBeatAndTickBehindOneBlank) {
    EXPECT_EQ(PositionText(1, 1, 0), " 1:01:000");
    EXPECT_EQ(PositionText(12, 3, 80), " 12:03:080");
    // More digits when a value needs them.
    EXPECT_EQ(PositionText(1000, 100, 1234), " 1000:100:1234");
    EXPECT_EQ(PositionOfTick(2000, 1920, 480), (MusicalPosition{2, 1, 80}));
    EXPECT_EQ(PositionOfTick(1690, 1440, 240), (MusicalPosition{2, 2, 10}));
}

TEST(PositionText, ReadsBackWithOrWithoutTheLeadingBlank) {
    EXPECT_EQ(ParsePositionText(" 2:01:080"), (MusicalPosition{2, 1, 80}));
    EXPECT_EQ(ParsePositionText("2:01:080"), (MusicalPosition{2, 1, 80}));
    EXPECT_EQ(ParsePositionText(PositionText(1000, 100, 1234)), (MusicalPosition{1000, 100, 1234}));
    for (const char* bad : {"", " ", "1:01", "a:01:000", "1::000", "1:01:000x", "-1:01:000", "  1:01:000"}) {
        EXPECT_FALSE(ParsePositionText(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace kantibo
