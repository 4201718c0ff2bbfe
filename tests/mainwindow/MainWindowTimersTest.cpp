#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Mailbox.h"
#include "foundation/ProgramFolder.h"
#include "mainwindow/MainWindowTimers.h"
#include "support/MainWindowFakes.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using test::CommandFixture;

TEST(ElapsedTimerTick, ShowsPositionElapsedAndLengthInBothWindows) {
    CommandFixture f;
    f.m.player.ListPosText = "2/5  ";
    f.m.player.TotalTimeText = "3:45";
    f.m.player.PlayStartTime = "10:00:00";
    f.clock.now = "10:01:05";
    ElapsedTimerTick(f.m, f.ctx);
    EXPECT_EQ(f.window.mainTime, "2/5  01:05 3:45");
    EXPECT_EQ(f.window.compactTime, "2/5  01:05 3:45");
    EXPECT_EQ(f.ui.progress, (std::vector<int>{65}));
}

TEST(ElapsedTimerTick, BarsStopAtTheirMaximumWhileTheLabelCounts) {
    CommandFixture f;
    f.window.progressMax = 65;
    f.m.player.PlayStartTime = "10:00:00";
    f.clock.now = "10:01:04";
    ElapsedTimerTick(f.m, f.ctx);
    f.clock.now = "10:01:05";
    ElapsedTimerTick(f.m, f.ctx);
    f.clock.now = "10:01:09";
    ElapsedTimerTick(f.m, f.ctx);
    EXPECT_EQ(f.ui.progress, (std::vector<int>{64}));
    EXPECT_EQ(f.window.mainTime, "01:09 ");
}

class MailboxTickTest : public ::testing::Test {
protected:
    void SetUp() override { f.ctx.programFolder = folder.path(); }
    std::string Song(const std::string& name) {
        std::string path = folder.file(name);
        std::ofstream(path) << "MThd";
        return path;
    }
    void Mailbox(const std::string& text) { std::ofstream(folder.file(kMailboxFileName), std::ios::binary) << text; }
    bool MailboxExists() const { return std::filesystem::exists(folder.file(kMailboxFileName)); }

    test::TempFolder folder;
    CommandFixture f;
};

TEST_F(MailboxTickTest, HandedOverFilesJoinTheListNumberedAfterItsRows) {
    PlayListRow existing;
    existing.text = "001";
    f.playList.Append(existing);
    std::string a = Song("a.mid");
    std::string b = Song("b.sty");
    Mailbox(a + "\r\n" + folder.file("notes.txt") + "\r\n" + b + "\r\n");

    MailboxTick(f.m, f.ctx);

    ASSERT_EQ(f.playList.Count(), 3u);
    EXPECT_EQ(f.playList.Row(1).text, "002");
    EXPECT_EQ(f.playList.Row(1).Path(), a);
    // The skipped text file used up number 3.
    EXPECT_EQ(f.playList.Row(2).text, "004");
    EXPECT_EQ(f.playList.Row(2).SubItem(kSubFileName).text, "b.sty");
    EXPECT_FALSE(MailboxExists());
    EXPECT_EQ(f.ui.status.back(), "Added item number 4");
}

TEST_F(MailboxTickTest, ALineWithoutItsLineEndAddsNothingButTheMailboxGoes) {
    Mailbox(Song("a.mid"));
    MailboxTick(f.m, f.ctx);
    EXPECT_TRUE(f.playList.Empty());
    EXPECT_FALSE(MailboxExists());
}

TEST_F(MailboxTickTest, AnEmptyLineEndsTheList) {
    Mailbox(Song("a.mid") + "\r\n\r\n" + Song("b.mid") + "\r\n");
    MailboxTick(f.m, f.ctx);
    ASSERT_EQ(f.playList.Count(), 1u);
    EXPECT_EQ(f.playList.Row(0).SubItem(kSubFileName).text, "a.mid");
}

TEST_F(MailboxTickTest, NoMailboxIsAQuietTick) {
    MailboxTick(f.m, f.ctx);
    EXPECT_TRUE(f.playList.Empty());
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST_F(MailboxTickTest, TwoHandOffsBeforeAPollBothArrive) {
    std::string a = Song("a b.mid");
    std::string b = Song("c.kar");
    ASSERT_TRUE(HandOffToMailbox(folder.path(), a));
    ASSERT_TRUE(HandOffToMailbox(folder.path(), b));
    MailboxTick(f.m, f.ctx);
    ASSERT_EQ(f.playList.Count(), 2u);
    EXPECT_EQ(f.playList.Row(0).Path(), a);
    EXPECT_EQ(f.playList.Row(1).Path(), b);
}

}  // namespace
}  // namespace kantibo
