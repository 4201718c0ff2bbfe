// Ten real format-1 songs from a Debian package: each loads, converts to one
// track and comes back with the same timed events.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "QzTestSupport.h"
#include "support/RealSongs.h"

namespace qz::test {
namespace {

using kantibo::test::RealSongs;

std::vector<Row> Sorted(std::vector<Row> rows) {
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.time, a.bytes) < std::tie(b.time, b.bytes);
    });
    return rows;
}

// One case per song, so that each stays short under the sanitizers.
class RealSongsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const auto songs = RealSongs();
        if (songs.empty()) GTEST_SKIP() << "planetblupi-music-midi is not installed";
        if (static_cast<size_t>(GetParam()) >= songs.size()) GTEST_SKIP() << "fewer songs than expected";
        song = songs[static_cast<size_t>(GetParam())];
    }
    std::string song;
    kantibo::test::TempFolder folder;
};

TEST_P(RealSongsTest, OneTrackConversionKeepsTheTimedEvents) {
    QzFile original;
    ASSERT_EQ(QZ_Load(original, song.c_str()), 0u);
    const auto read = Rows(original);
    ASSERT_GT(read.size(), 100u);

    const std::string converted = folder.file("one.mid");
    ASSERT_EQ(QZ_Save(original, converted.c_str(), 0), 0u);
    const auto kept = Rows(original);  // the save dropped extra names and channel prefixes only
    size_t dropped = 0;
    for (const Row& row : read) dropped += row.type == QZ_CHANNEL_PREFIX || row.type == QZ_SONG_TRACK_NAME;
    EXPECT_GE(kept.size() + dropped, read.size());

    QzFile reloaded;
    ASSERT_EQ(QZ_Load(reloaded, converted.c_str()), 0u);
    EXPECT_EQ(ReadFile(converted)[9], 0);
    EXPECT_EQ(Rows(reloaded), kept);
    int32_t before = 0, after = 0;
    QZ_ReadPPQN(original, &before);
    QZ_ReadPPQN(reloaded, &after);
    EXPECT_EQ(before, after);
}

TEST_P(RealSongsTest, SeventeenTrackSaveKeepsTheTimedEvents) {
    QzFile original;
    ASSERT_EQ(QZ_Load(original, song.c_str()), 0u);
    const std::string saved = folder.file("seventeen.mid");
    ASSERT_EQ(QZ_Save(original, saved.c_str(), 1), 0u);
    QzFile reloaded;
    ASSERT_EQ(QZ_Load(reloaded, saved.c_str()), 0u);
    // Regrouped by channel, so events of one tick may change order.
    EXPECT_EQ(Sorted(Rows(reloaded)), Sorted(Rows(original)));
}

INSTANTIATE_TEST_SUITE_P(Songs, RealSongsTest, ::testing::Range(0, 10),
                         [](const auto& info) { return "Song" + std::to_string(info.param); });

}  // namespace
}  // namespace qz::test
