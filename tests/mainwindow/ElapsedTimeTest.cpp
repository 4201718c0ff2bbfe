#include <gtest/gtest.h>

#include "mainwindow/ElapsedTime.h"

namespace kantibo {
namespace {

struct DiffCase {
    const char* start;
    const char* end;
    const char* expected;
};

TEST(DiffTime, MinutesAndSecondsBetweenTwoTimesOfDay) {
    const DiffCase cases[] = {
        {"23:59:50", "00:00:10", "00:20"},  // across midnight
        {"10:00:00", "11:05:07", "05:07"},  // the hour is dropped
        {"12:00:00", "12:00:00", "00:00"},
        {"12:00:59", "12:01:00", "00:01"},  // borrow from the minutes
        {"12:59:59", "13:00:00", "00:01"},  // borrow from minutes and hours
        {"09:15:30", "09:45:29", "29:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(DiffTime(c.start, c.end), c.expected) << c.start << " -> " << c.end;
}

TEST(DiffTime, EmptyStartCountsFromMidnight) {
    // Before any play PlayStartTime is empty; the label must not break.
    EXPECT_EQ(DiffTime("", "00:02:03"), "02:03");
}

TEST(Zero, PadsAndKeepsTheLastDigits) {
    EXPECT_EQ(Zero(7, 2), "07");
    EXPECT_EQ(Zero(123, 2), "23");
    EXPECT_EQ(Zero(0, 2), "00");
    EXPECT_EQ(Zero(5, 3), "005");
}

TEST(ElapsedSeconds, ReadsMinutesAndSeconds) {
    EXPECT_EQ(ElapsedSeconds("05:07"), 307);
    EXPECT_EQ(ElapsedSeconds("00:00"), 0);
    EXPECT_EQ(ElapsedSeconds("59:59"), 3599);
}

}  // namespace
}  // namespace kantibo
