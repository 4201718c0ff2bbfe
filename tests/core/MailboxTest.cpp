#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/FileIo.h"
#include "core/Mailbox.h"
#include "core/SingleInstance.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

std::string MailboxText(const test::TempFolder& folder) {
    auto bytes = ReadWholeFile(folder.file(kMailboxFileName));
    return std::string(bytes.begin(), bytes.end());
}

TEST(Mailbox, EachPathGoesOverAsItIsOnOneLine) {
    test::TempFolder folder;
    ASSERT_TRUE(HandOffToMailbox(folder.path(), "/home/me/My Songs/a.mid"));
    ASSERT_TRUE(HandOffToMailbox(folder.path(), "/home/me/\"b\".sty"));
    EXPECT_EQ(MailboxText(folder), "/home/me/My Songs/a.mid\r\n/home/me/\"b\".sty\r\n");
    EXPECT_EQ(TakeMailbox(folder.path()), (std::vector<std::string>{"/home/me/My Songs/a.mid", "/home/me/\"b\".sty"}));
    EXPECT_FALSE(std::filesystem::exists(folder.file(kMailboxFileName)));
    EXPECT_TRUE(TakeMailbox(folder.path()).empty());
}

TEST(Mailbox, MailboxStartingWithAnEmptyLineIsReplaced) {
    test::TempFolder folder;
    WriteFileAtomically(folder.file(kMailboxFileName), std::string("\r\n/old.mid\r\n"));
    ASSERT_TRUE(HandOffToMailbox(folder.path(), "/new.mid"));
    EXPECT_EQ(MailboxText(folder), "/new.mid\r\n");
}

TEST(Mailbox, ReaderStopsAtFirstEmptyLineAndIgnoresAnUnfinishedLine) {
    test::TempFolder folder;
    WriteFileAtomically(folder.file(kMailboxFileName), std::string("/a.mid\r\n/b.mid\r\n\r\n/c.mid\r\n"));
    EXPECT_EQ(TakeMailbox(folder.path()), (std::vector<std::string>{"/a.mid", "/b.mid"}));
    WriteFileAtomically(folder.file(kMailboxFileName), std::string("/a.mid"));
    EXPECT_TRUE(TakeMailbox(folder.path()).empty());
}

// A line break in a name would split it into other paths or end the
// reading early; such a path is never written, and the mailbox keeps what
// it held.
TEST(Mailbox, APathHoldingALineBreakIsNotWritten) {
    test::TempFolder folder;
    for (const char* path : {"/a\nb.mid", "\n/b.mid", "/a\r\n\r\n/b.mid", "\"/a\rb.mid\""}) {
        EXPECT_TRUE(HoldsLineBreak(path)) << path;
        EXPECT_FALSE(HandOffToMailbox(folder.path(), path)) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file(kMailboxFileName)));
    ASSERT_TRUE(HandOffToMailbox(folder.path(), "/plain.mid"));
    EXPECT_FALSE(HandOffToMailbox(folder.path(), "/a\nb.mid"));
    EXPECT_EQ(MailboxText(folder), "/plain.mid\r\n");
}

TEST(Mailbox, ManyProcessesHandingOverAtOnceLoseNothing) {
    test::TempFolder folder;
    constexpr int kWriters = 8;
    std::vector<pid_t> children;
    for (int i = 0; i < kWriters; ++i) {
        pid_t pid = ::fork();
        if (pid == 0) {
            for (int j = 0; j < 10; ++j) HandOffToMailbox(folder.path(), "/song" + std::to_string(i * 10 + j) + ".mid");
            ::_exit(0);
        }
        children.push_back(pid);
    }
    std::vector<std::string> received;
    bool running = true;
    while (running) {
        running = false;
        for (auto pid : children) {
            if (::waitpid(pid, nullptr, WNOHANG) == 0) running = true;
        }
        auto batch = TakeMailbox(folder.path());
        received.insert(received.end(), batch.begin(), batch.end());
    }
    auto batch = TakeMailbox(folder.path());
    received.insert(received.end(), batch.begin(), batch.end());
    EXPECT_EQ(received.size(), static_cast<size_t>(kWriters * 10));
}

TEST(SingleInstanceLock, SecondHolderInAnotherProcessIsRefused) {
    test::TempFolder folder;
    SingleInstanceLock first(folder.path());
    ASSERT_TRUE(first.TryAcquire());
    pid_t pid = ::fork();
    if (pid == 0) {
        SingleInstanceLock second(folder.path());
        ::_exit(second.TryAcquire() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SingleInstanceLock, LockIsFreeOnceTheHolderEnds) {
    test::TempFolder folder;
    {
        SingleInstanceLock first(folder.path());
        ASSERT_TRUE(first.TryAcquire());
    }
    SingleInstanceLock next(folder.path());
    EXPECT_TRUE(next.TryAcquire());
}

}  // namespace
}  // namespace kantibo
