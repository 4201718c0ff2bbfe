#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/FileIo.h"
#include "core/Mailbox.h"
#include "core/SingleInstance.h"
#include "system/FileAccess.h"
#include "support/PipeWatchdog.h"
#include "support/RunWithDeadline.h"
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

namespace fs = std::filesystem;

// The running instance's poll, in a child: a poll that waits on a pipe in
// the folder (or one a link there leads to) gives "(waited)"; the pipe is
// then let go, so the run goes on.
std::string Poll(const test::TempFolder& folder) {
    std::vector<std::unique_ptr<test::PipeWatchdog>> watchdogs;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        std::error_code unreachable;
        if (entry.is_fifo(unreachable)) watchdogs.push_back(std::make_unique<test::PipeWatchdog>(entry.path()));
    }
    const std::optional<std::string> taken = test::RunWithDeadline([&] {
        std::string text;
        for (const std::string& path : TakeMailbox(folder.path())) text += "[" + path + "]";
        return text;
    });
    for (const auto& watchdog : watchdogs)
        if (watchdog->fired()) return "(waited)";
    return taken ? *taken : "(did not return)";
}

// The names in the folder that start with the mailbox's name.
std::vector<std::string> MailboxNames(const test::TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kMailboxFileName, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void FolderHoldingAFile(const std::string& path) {
    fs::create_directory(path);
    std::ofstream(path + "/notes.txt", std::ios::binary) << "/inside.mid\r\n";
}

// Something other than a plain file where the mailbox goes. It is never
// renamed or read; the poll clears it where that deletes nothing of the
// user's, and until then every hand-off fails rather than lands where no
// poll takes it. Once it is gone, a hand-off arrives at the next poll.
TEST(Mailbox, AMailboxThatIsNoPlainFileIsNeverTakenAndNoHandOffIsLostAtIt) {
    struct Case {
        const char* name;
        std::function<void(const std::string& mailbox, const std::string& elsewhere)> make;
        bool cleared;  // the poll removes the name
    } cases[] = {
        {"EmptyFolder", [](const std::string& mailbox, const std::string&) { fs::create_directory(mailbox); }, true},
        {"FolderHoldingAFile", [](const std::string& mailbox, const std::string&) { FolderHoldingAFile(mailbox); },
         false},
        {"Pipe", [](const std::string& mailbox, const std::string&) { ASSERT_EQ(::mkfifo(mailbox.c_str(), 0644), 0); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        test::TempFolder elsewhere;
        const std::string mailbox = folder.file(kMailboxFileName);
        c.make(mailbox, elsewhere.path());

        EXPECT_FALSE(HandOffToMailbox(folder.path(), "/first.mid"));
        EXPECT_EQ(Poll(folder), "");
        for (const char* earlier : {"/second.mid", "/third.mid"}) {
            // A hand-off said to be made is taken at the next poll.
            const bool handed = HandOffToMailbox(folder.path(), earlier);
            EXPECT_EQ(handed, c.cleared);
            EXPECT_EQ(Poll(folder), handed ? "[" + std::string(earlier) + "]" : "");
        }
        EXPECT_EQ(MailboxNames(folder), c.cleared ? std::vector<std::string>{} : std::vector<std::string>{kMailboxFileName});
        if (!c.cleared) {
            std::ifstream inside(mailbox + "/notes.txt", std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(inside), {}), "/inside.mid\r\n");
        }
    }
}

// Every name under the folder with its size, links not followed.
std::vector<std::pair<std::string, uintmax_t>> EverythingUnder(const std::string& folder) {
    std::vector<std::pair<std::string, uintmax_t>> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const bool plain = entry.is_regular_file() && !entry.is_symlink();
        names.emplace_back(entry.path().string(), plain ? entry.file_size() : 0);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A symbolic link at the mailbox's name, wherever it leads, or a second
// name of a file of the user's (a hard link), is never read or written
// through: the poll removes it unread, and a hand-off that meets it removes
// it and makes a plain mailbox that the next poll takes. What the link leads
// to keeps its bytes (and its own name), and no file appears where it
// pointed.
TEST(Mailbox, ALinkAtTheMailboxIsNeverReadOrWrittenThrough) {
    const std::string usersText = "/home/me/notes about the band.mid\r\nsecond line\r\n";
    struct Case {
        const char* name;
        std::function<std::string(const std::string& elsewhere)> target;  // made there; gives the link's target
        bool hard = false;  // a second name of the target rather than a symbolic link
    } cases[] = {
        {"ToAFileOfTheUsers",
         [&](const std::string& elsewhere) {
             std::ofstream(elsewhere + "/mine.txt", std::ios::binary) << usersText;
             return elsewhere + "/mine.txt";
         }},
        {"ToAFolderHoldingAFile",
         [](const std::string& elsewhere) {
             FolderHoldingAFile(elsewhere + "/folder");
             return elsewhere + "/folder";
         }},
        {"IntoAnExistingFolderWithNothingThere",
         [](const std::string& elsewhere) { return elsewhere + "/file_mail_box.txt"; }},
        {"IntoAMissingFolder", [](const std::string& elsewhere) { return elsewhere + "/gone/file_mail_box.txt"; }},
        {"ToItself", [](const std::string&) { return std::string(kMailboxFileName); }},
        {"ASecondNameOfAFileOfTheUsers",
         [&](const std::string& elsewhere) {
             std::ofstream(elsewhere + "/mine.txt", std::ios::binary) << usersText;
             return elsewhere + "/mine.txt";
         },
         true},
    };
    for (const auto& c : cases) {
        for (const bool pollFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (pollFirst ? ", polled first" : ", handed off first"));
            test::TempFolder folder;
            test::TempFolder elsewhere;
            const std::string mailbox = folder.file(kMailboxFileName);
            if (c.hard)
                fs::create_hard_link(c.target(elsewhere.path()), mailbox);
            else
                fs::create_symlink(c.target(elsewhere.path()), mailbox);
            const auto before = EverythingUnder(elsewhere.path());

            if (pollFirst) {
                EXPECT_EQ(Poll(folder), "");
                EXPECT_TRUE(MailboxNames(folder).empty());
            }
            ASSERT_TRUE(HandOffToMailbox(folder.path(), "/handed.mid"));
            EXPECT_FALSE(IsSymbolicLink(mailbox));
            EXPECT_EQ(fs::hard_link_count(mailbox), 1u);
            EXPECT_EQ(FileText(mailbox), "/handed.mid\r\n");
            EXPECT_EQ(Poll(folder), "[/handed.mid]");
            EXPECT_TRUE(MailboxNames(folder).empty());

            EXPECT_EQ(EverythingUnder(elsewhere.path()), before);
            if (fs::exists(elsewhere.file("mine.txt"))) {
                EXPECT_EQ(FileText(elsewhere.file("mine.txt")), usersText);
            }
            if (fs::exists(elsewhere.file("folder"))) {
                EXPECT_EQ(FileText(elsewhere.file("folder/notes.txt")), "/inside.mid\r\n");
            }
        }
    }
}

// What an earlier poll (of this run or one before it) left at the name the
// mailbox is renamed to while it is read: cleared or stepped around, so the
// next hand-off arrives and the ones after it too. A mailbox it took but
// never read gives its paths first.
TEST(Mailbox, WhatAnEarlierPollLeftBehindDoesNotStopTheNextHandOff) {
    const std::string taken = std::string(kMailboxFileName) + ".reading";
    struct Case {
        const char* name;
        std::function<void(const test::TempFolder& folder)> make;
        std::string firstPoll;                // after one hand-off of "/next.mid"
        std::vector<std::string> namesAfter;  // what stays of the mailbox's names
    } cases[] = {
        {"EmptyFolder", [&](const test::TempFolder& folder) { fs::create_directory(folder.file(taken)); },
         "[/next.mid]", {}},
        {"FolderHoldingAFile", [&](const test::TempFolder& folder) { FolderHoldingAFile(folder.file(taken)); },
         "[/next.mid]", {taken}},
        {"TwoFoldersHoldingFiles",
         [&](const test::TempFolder& folder) {
             FolderHoldingAFile(folder.file(taken));
             FolderHoldingAFile(folder.file(taken + "1"));
         },
         "[/next.mid]", {taken, taken + "1"}},
        {"AMailboxTakenButNeverRead",
         [&](const test::TempFolder& folder) {
             std::ofstream(folder.file(taken), std::ios::binary) << "/earlier.mid\r\n/unfinished";
         },
         "[/earlier.mid][/next.mid]", {}},
        {"Pipe", [&](const test::TempFolder& folder) { ASSERT_EQ(::mkfifo(folder.file(taken).c_str(), 0644), 0); },
         "[/next.mid]", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        c.make(folder);
        ASSERT_TRUE(HandOffToMailbox(folder.path(), "/next.mid"));
        EXPECT_EQ(Poll(folder), c.firstPoll);
        ASSERT_TRUE(HandOffToMailbox(folder.path(), "/later.mid"));
        EXPECT_EQ(Poll(folder), "[/later.mid]");
        EXPECT_EQ(Poll(folder), "");
        EXPECT_EQ(MailboxNames(folder), c.namesAfter);
        for (const std::string& name : c.namesAfter) {
            EXPECT_TRUE(fs::exists(folder.file(name + "/notes.txt"))) << name;
        }
    }
}

// A mailbox an earlier run took but never read arrives at the first poll,
// with no new hand-off.
TEST(Mailbox, AMailboxTakenButNeverReadArrivesWithoutANewHandOff) {
    test::TempFolder folder;
    std::ofstream(folder.file(std::string(kMailboxFileName) + ".reading"), std::ios::binary) << "/earlier.mid\r\n";
    EXPECT_EQ(Poll(folder), "[/earlier.mid]");
    EXPECT_TRUE(MailboxNames(folder).empty());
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
