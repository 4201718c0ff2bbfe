// Bars, beats and ticks through the time signatures of the event list.

#include <gtest/gtest.h>

#include "QzTestSupport.h"

namespace qz::test {
namespace {

using namespace kantibo::test;

class BarArithmetic : public ::testing::Test {
protected:
    void load(const std::vector<Event>& events, uint16_t division = 480) {
        ASSERT_EQ(LoadBytes(file, folder, MidiImageBuilder(division).track(events).build()), 0u);
    }
    struct Position {
        int32_t bar, beat, tick;
        bool operator==(const Position&) const = default;
    };
    Position at(int32_t time) {
        Position p{-1, -1, -1};
        EXPECT_EQ(QZ_GetTaktBeatTick(file, time, &p.bar, &p.beat, &p.tick), 0u) << time;
        return p;
    }
    int32_t timeOf(int32_t bar, int32_t beat, int32_t tick) {
        int32_t time = -1;
        EXPECT_EQ(QZ_GetTimeFromTaktBeatTick(file, bar, beat, tick, &time), 0u);
        return time;
    }
    int32_t signatureTime() {
        for (const Row& row : Rows(file))
            if (row.type == QZ_TIME_SIGNATURE) return row.time;
        return -1;
    }

    TempFolder folder;
    QzFile file;
};

TEST_F(BarArithmetic, FourFourWithoutSignature) {
    load({ProgramChange(0, 0, 1), EndOfTrack(4000)});
    EXPECT_EQ(at(1000), (Position{0, 2, 40}));
    EXPECT_EQ(at(1920), (Position{1, 0, 0}));
    EXPECT_EQ(timeOf(1, 0, 0), 1920);
}

TEST_F(BarArithmetic, SignaturesChangeTheBarsFromTheirPlace) {
    load({TimeSignature(0, 3, 2), TimeSignature(1440, 6, 3), ProgramChange(2000, 0, 1), EndOfTrack()});
    EXPECT_EQ(at(2160), (Position{1, 3, 0}));
    EXPECT_EQ(timeOf(1, 3, 0), 2160);
    EXPECT_EQ(at(1439), (Position{0, 2, 479}));
}

TEST_F(BarArithmetic, ASignatureOffItsBarLineMovesThereAndCountsFromThere) {
    load({TimeSignature(500, 3, 2), ProgramChange(0, 0, 1), EndOfTrack(3000)});
    EXPECT_EQ(at(400), (Position{0, 0, 400}));  // not yet passed: not moved
    EXPECT_EQ(signatureTime(), 500);
    const Position first = at(1000);
    EXPECT_EQ(signatureTime(), 0);
    EXPECT_EQ(first, (Position{0, 2, 40}));
    EXPECT_EQ(at(1000), first);  // the same answer once moved
    EXPECT_EQ(at(1440), (Position{1, 0, 0}));
}

TEST_F(BarArithmetic, ExplicitSignature) {
    load({ProgramChange(0, 0, 1), EndOfTrack()}, 96);
    int32_t bar, beat, tick;
    ASSERT_EQ(QZ_GetTaktBeatTick(file, 96 * 7 + 5, 96, 2, 3, 4, &bar, &beat, &tick), 0u);
    EXPECT_EQ(bar, 4);
    EXPECT_EQ(beat, 0);
    EXPECT_EQ(tick, 5);
}

TEST_F(BarArithmetic, SignaturesTheArithmeticCannotCountAreRefused) {
    load({TimeSignature(0, 4, 5), ProgramChange(10, 0, 1), EndOfTrack()});  // 4/32
    int32_t bar, beat, tick, time;
    EXPECT_EQ(QZ_GetTaktBeatTick(file, 100, &bar, &beat, &tick), uint32_t{QZ_ERR_INVALID_DENUM});
    EXPECT_EQ(QZ_GetTimeFromTaktBeatTick(file, 1, 0, 0, &time), uint32_t{QZ_ERR_INVALID_DENUM});
    // Given directly: a zero numerator or denominator would divide by zero.
    EXPECT_EQ(QZ_GetTaktBeatTick(file, 100, 0, 0, 0, 4, &bar, &beat, &tick), uint32_t{QZ_ERR_INVALID_DENUM});
    EXPECT_EQ(QZ_GetTaktBeatTick(file, 100, 0, 0, 4, 0, &bar, &beat, &tick), uint32_t{QZ_ERR_INVALID_DENUM});
}

TEST_F(BarArithmetic, LastTime) {
    load({ProgramChange(0, 0, 1), ProgramChange(700, 0, 2), EndOfTrack(50)});
    int32_t time = 0;
    ASSERT_EQ(QZ_GetLastTime(file, &time), 0u);
    EXPECT_EQ(time, 700);
}

TEST(TimeWithoutResolution, RefusesEveryConversion) {
    QzFile file;
    int32_t bar = 9, beat = 9, tick = 9, time = 9;
    EXPECT_EQ(QZ_GetTaktBeatTick(file, 100, &bar, &beat, &tick), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_EQ(QZ_GetTaktBeatTick(file, 100, 0, 0, 4, 4, &bar, &beat, &tick), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_EQ(QZ_GetTimeFromTaktBeatTick(file, 1, 0, 0, &time), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_EQ(QZ_GetLastTime(file, &time), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_EQ(bar + beat + tick + time, 36);
}

}  // namespace
}  // namespace qz::test
