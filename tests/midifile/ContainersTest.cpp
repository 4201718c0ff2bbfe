// The event list's ordering rules and the tempo map's arithmetic.

#include <gtest/gtest.h>

#include <random>

#include "QzTestSupport.h"
#include "src/MevPool.h"
#include "src/Mev_Array.h"
#include "src/Tempo_Array.h"

namespace qz::test {
namespace {

class EventListTest : public ::testing::Test {
protected:
    ~EventListTest() override {
        for (Mev* e : made) pool.destroy(e);
    }
    Mev* at(int32_t time, uint8_t tag = 0) {
        Mev* e = pool.make(QZ_CONTROLLER_TYPE, time, std::vector<uint8_t>{0xB0, 3, tag});
        made.push_back(e);
        return e;
    }
    std::vector<int> tags() const {
        std::vector<int> out;
        for (const Mev* e : list) out.push_back(e->byte(2));
        return out;
    }
    MevPool pool;
    std::vector<Mev*> made;
    Mev_Array list;
};

TEST_F(EventListTest, EarlierEventGoesToTheFront) {
    list.append(at(100, 1));
    EXPECT_EQ(list.insertSorted(at(0, 2), false), 0);
    EXPECT_EQ(tags(), (std::vector<int>{2, 1}));
}

TEST_F(EventListTest, TieRuleDecidesThePlaceInARunOfEqualTimes) {
    for (auto [time, tag] : {std::pair{0, 1}, {10, 2}, {10, 3}, {20, 4}}) list.append(at(time, tag));
    EXPECT_EQ(list.insertSorted(at(10, 5), true), 1);   // before the run
    EXPECT_EQ(list.insertSorted(at(10, 6), false), 4);  // after the run
    EXPECT_EQ(tags(), (std::vector<int>{1, 5, 2, 3, 6, 4}));
    // At the time of the last event it is appended whatever the rule.
    EXPECT_EQ(list.insertSorted(at(20, 7), true), 6);
    EXPECT_EQ(tags().back(), 7);
}

TEST_F(EventListTest, InsertIntoAFullListKeepsEveryItemInOrder) {
    for (int i = 0; i < 200; ++i) list.append(at(i * 2, static_cast<uint8_t>(i % 100)));
    list.insertSorted(at(201), false);
    ASSERT_EQ(list.count(), 201);
    for (int i = 1; i < list.count(); ++i) EXPECT_LE(list.get(i - 1)->time, list.get(i)->time);
}

TEST_F(EventListTest, MergingTracksIsStableAcrossAndWithinTracks) {
    // Three tracks, each sorted; equal times must keep track order, then
    // file order within a track.
    std::mt19937 random(7);
    std::vector<size_t> starts;
    std::vector<std::pair<int32_t, int>> expected;  // (time, global order)
    int order = 0;
    for (int track = 0; track < 5; ++track) {
        starts.push_back(static_cast<size_t>(list.count()));
        int32_t time = 0;
        for (int i = 0; i < 50; ++i) {
            time += static_cast<int32_t>(random() % 3);
            Mev* e = at(time, static_cast<uint8_t>(order % 128));
            e->track = order;
            list.append(e);
            expected.push_back({time, order++});
        }
    }
    list.mergeSortedRuns(starts);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(static_cast<size_t>(list.count()), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list.get(static_cast<int32_t>(i))->track, expected[i].second);
}

// Merging the tracks must equal one stable sort by time, whichever way the
// merge goes: a counting sort when the times are dense, a tournament merge
// when they are sparse, cut into slices on several threads beyond a million
// items.
struct MergeCase {
    const char* name;
    size_t count;
    size_t runs;
    uint32_t maxStep;  // largest time step within a run
};

class LargeMergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(LargeMergeTest, EqualsOneStableSort) {
    const MergeCase& c = GetParam();
    std::vector<Mev> events(c.count);
    Mev_Array list;
    std::vector<int32_t> times;
    std::vector<size_t> starts;
    std::mt19937 random(11);
    for (size_t run = 0; run < c.runs; ++run) {
        starts.push_back(times.size());
        int32_t time = 0;
        const size_t length = c.count / c.runs + (run == 0 ? c.count % c.runs : 0);
        for (size_t i = 0; i < length; ++i) {
            // Every fourth step is 0, so equal times meet across runs.
            time += random() % 4 == 0 ? 0 : static_cast<int32_t>(random() % c.maxStep);
            list.append(&events[times.size()]);
            times.push_back(time);
        }
    }
    std::vector<size_t> order(c.count);
    for (size_t i = 0; i < c.count; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return times[a] < times[b]; });
    list.mergeSortedRuns(starts, times);
    ASSERT_EQ(static_cast<size_t>(list.count()), c.count);
    for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(list.get(static_cast<int32_t>(i)), &events[order[i]]) << i;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LargeMergeTest,
                         ::testing::Values(MergeCase{"DenseTimes", 50000, 5, 4},
                                           MergeCase{"SparseTimes", 3000, 6, 2000},
                                           MergeCase{"SparseTimesInSlices", (size_t{1} << 20) + 4096, 7, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventListTest, EncodedSizeCountsDeltasAndBytes) {
    list.append(at(0));
    list.append(at(200));  // a two-byte delta
    EXPECT_EQ(list.encodedSize(), (1 + 3) + (2 + 3));
}

TEST(TempoMap, WithoutEntriesRunsAtOneHundredTwentyBeatsPerMinute) {
    Tempo_Array map;
    map.setResolution(480);
    EXPECT_EQ(map.perTick(-1), 1041);
    EXPECT_EQ(map.duration(0, 480), 500);
    // Before the first entry too.
    map.add(960, 250000);
    EXPECT_EQ(map.duration(0, 960), 1000);
    EXPECT_EQ(map.duration(0, 1440), 1250);
}

TEST(TempoMap, DurationsAreExactAndRoundedOnce) {
    Tempo_Array map;
    map.setResolution(480);
    map.add(0, 500000);
    EXPECT_EQ(map.perTick(0), 1041);
    EXPECT_EQ(map.duration(0, 480), 500);
    EXPECT_EQ(map.duration(960, 960), 0);
    EXPECT_EQ(map.duration(960, 0), 0);
    // A long song: a per-tick rate of 1041 us would lose 0.064 %.
    EXPECT_EQ(map.duration(0, 480 * 10000), 5000000);
    map.add(960, 250000);
    EXPECT_EQ(map.duration(480, 1440), 500 + 250);
    EXPECT_EQ(map.microsecondsAt(1440), 1000000 + 250000);
    TempoClock clock(map);
    for (int32_t tick : {0, 1, 479, 480, 959, 960, 961, 100000})
        EXPECT_EQ(clock.microsecondsAt(tick), map.microsecondsAt(tick)) << tick;
}

TEST(TempoMap, RemoveTakesEveryEntryAtTheTick) {
    Tempo_Array map;
    map.setResolution(96);
    map.add(100, 400000);
    map.add(0, 500000);
    map.add(100, 300000);
    ASSERT_EQ(map.count(), 3);
    EXPECT_EQ(map.tick(0), 0);
    EXPECT_EQ(map.microsecondsPerQuarter(2), 300000);  // equal ticks keep their order
    map.remove(100);
    EXPECT_EQ(map.count(), 1);
}

TEST(TempoMap, NoResolutionGivesNoTime) {
    Tempo_Array map;
    map.add(0, 500000);
    EXPECT_EQ(map.duration(0, 1000), 0);
    EXPECT_EQ(map.perTick(0), 0);
    EXPECT_EQ(TempoClock(map).microsecondsAt(1000), 0);
}

}  // namespace
}  // namespace qz::test
