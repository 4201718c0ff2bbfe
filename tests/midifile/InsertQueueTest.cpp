// Inserts wait in a queue and join the list in one merge; the merged list and
// read cursor must be exactly those of inserting one by one.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "src/InsertQueue.h"
#include "src/MevPool.h"
#include "src/Mev_Array.h"

namespace qz::test {
namespace {

// One-by-one reference: a sorted insert (or one before the events of its
// time) that moves the cursor along when it lands at or before it.
void InsertOneByOne(Mev_Array& list, int32_t& cursor, Mev* event, bool first, bool beforeItsTime) {
    int32_t index = 0;
    if (beforeItsTime) {
        auto at = std::lower_bound(list.items().begin(), list.items().end(), event->time,
                                   [](const Mev* e, int32_t t) { return e->time < t; });
        index = static_cast<int32_t>(at - list.items().begin());
        list.insertAt(index, event);
    } else {
        index = list.insertSorted(event, first);
    }
    if (index <= cursor) ++cursor;
}

TEST(InsertQueue, MergesToExactlyTheListOfOneByOneInserts) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        MevPool pool;
        Mev_Array expected;
        Mev_Array actual;
        InsertQueue queue;

        // A few listed events, many of them at the same times as the inserts.
        std::vector<int> times(static_cast<size_t>(pick(0, 12)));
        for (int& time : times) time = pick(0, 8);
        std::sort(times.begin(), times.end());
        for (int time : times) {
            Mev* event = pool.make(QZ_TEXT, time, {});
            expected.append(event);
            actual.append(event);
        }
        int32_t expectedCursor = pick(0, expected.count());
        int32_t actualCursor = expectedCursor;

        for (int step = 0; step < 80; ++step) {
            Mev* event = pool.make(QZ_TEXT, pick(-1, 10), {});
            const bool first = pick(0, 1) == 1;
            const bool beforeItsTime = pick(0, 9) == 0;
            InsertOneByOne(expected, expectedCursor, event, first, beforeItsTime);
            if (beforeItsTime) {
                queue.addBeforeItsTime(event);
            } else {
                queue.add(event, first, actual);
            }
            if (pick(0, 6) == 0) {
                queue.settle(actual, actualCursor);
                ASSERT_EQ(actual.items(), expected.items()) << "step " << step;
                ASSERT_EQ(actualCursor, expectedCursor) << "step " << step;
                // The iterator moves only between settles.
                expectedCursor = actualCursor = pick(0, actual.count());
            }
        }
        queue.settle(actual, actualCursor);
        EXPECT_EQ(actual.items(), expected.items());
        EXPECT_EQ(actualCursor, expectedCursor);
        for (Mev* event : expected) pool.destroy(event);
    }
}

TEST(InsertQueue, ACursorAtTheEndStaysAtTheEnd) {
    MevPool pool;
    Mev_Array list;
    InsertQueue queue;
    list.append(pool.make(QZ_TEXT, 5, {}));
    int32_t cursor = 1;
    queue.add(pool.make(QZ_TEXT, 0, {}), false, list);
    queue.add(pool.make(QZ_TEXT, 9, {}), false, list);
    queue.settle(list, cursor);
    EXPECT_EQ(cursor, 3);
    for (Mev* event : list) pool.destroy(event);
}

}  // namespace
}  // namespace qz::test
