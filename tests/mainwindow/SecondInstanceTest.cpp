#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Mailbox.h"
#include "mainwindow/SecondInstance.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SecondInstance, WithoutAFileItSaysSoAndLeavesTheMailbox) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    std::ofstream(folder.file(kMailboxFileName), std::ios::binary) << "/a.mid\r\n";
    EXPECT_FALSE(HandOffToRunningInstance(ui, folder.path(), folder.path(), {}));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Kantibo is already running."}));
    EXPECT_EQ(ReadAll(folder.file(kMailboxFileName)), "/a.mid\r\n");
}

TEST(SecondInstance, APathWithABlankGoesOverAsOneLine) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    EXPECT_TRUE(HandOffToRunningInstance(ui, folder.path(), folder.path(), {"/music/My Song.mid"}));
    EXPECT_TRUE(HandOffToRunningInstance(ui, folder.path(), folder.path(), {"/music/b.kar"}));
    EXPECT_EQ(ReadAll(folder.file(kMailboxFileName)), "/music/My Song.mid\r\n/music/b.kar\r\n");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(SecondInstance, SeveralFilesAreNotHandedOver) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    EXPECT_FALSE(HandOffToRunningInstance(ui, folder.path(), folder.path(), {"/a.mid", "/b.mid"}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Please only drag and drop single files to the exe."});
    EXPECT_FALSE(std::filesystem::exists(folder.file(kMailboxFileName)));
}

// Names this system allows but one line of the mailbox cannot carry, and a
// relative name given in another working folder, each handed over while
// another instance hands over a plain file at the same moment. The plain
// file always arrives; the relative name arrives as the file it names; a
// name with a line break is refused with a message, and nothing else, not
// even a file a split name would point at, reaches the running instance.
TEST(SecondInstance, OddNamesBesideAConcurrentHandOff) {
    struct Case {
        const char* name;
        std::string argument;  // as given on the command line, in `music`
        bool relative;         // the argument names music/<argument>
    } cases[] = {
        {"LineFeed", "first.mid\nsecond.mid", false},
        {"CarriageReturnLineFeed", "first.mid\r\nsecond.mid", false},
        {"LeadingLineFeed", "\nsecond.mid", false},
        {"TwoLineFeeds", "first.mid\n\nsecond.mid", false},
        {"CarriageReturnAlone", "first.mid\rsecond.mid", false},
        {"Relative", "first.mid", true},
        {"RelativeInAFolder", "sub/second.mid", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder program;
        test::TempFolder music;
        test::TempFolder elsewhere;
        std::filesystem::create_directory(music.file("sub"));
        // Every file a broken line could name exists, in both folders.
        for (const test::TempFolder* folder : {&music, &elsewhere})
            for (const char* name : {"first.mid", "second.mid", "sub/second.mid"})
                std::ofstream(folder->file(name)) << "song";
        const std::string plain = elsewhere.file("plain.mid");
        std::ofstream(plain) << "song";
        const std::string named = c.relative ? c.argument : music.file(c.argument);
        std::ofstream(c.relative ? music.file(c.argument) : named) << "song";

        const pid_t other = ::fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            test::RecordingUiPort quiet;
            ::_exit(HandOffToRunningInstance(quiet, program.path(), elsewhere.path(), {plain}) ? 0 : 1);
        }
        test::RecordingUiPort ui;
        const bool handed = HandOffToRunningInstance(ui, program.path(), music.path(), {named});
        int status = 0;
        ASSERT_EQ(::waitpid(other, &status, 0), other);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the plain hand-off failed";

        const std::vector<std::string> taken = TakeMailbox(program.path());
        std::multiset<std::string> expected = {plain};
        if (c.relative) {
            EXPECT_TRUE(handed);
            EXPECT_TRUE(ui.messages.empty());
            expected.insert(music.file(c.argument));
        } else {
            EXPECT_FALSE(handed);
            EXPECT_EQ(ui.messages, std::vector<std::string>{kLineBreakInName});
        }
        EXPECT_EQ(std::multiset<std::string>(taken.begin(), taken.end()), expected);
        for (const std::string& path : taken) EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
}

// The working folder becomes part of a relative name only: an absolute
// name goes over from a folder whose name holds a line break, a relative
// one from there could not travel as one line and is refused.
TEST(SecondInstance, AWorkingFolderWithALineBreakStopsOnlyARelativeName) {
    test::TempFolder program;
    test::TempFolder parent;
    const std::string working = parent.file("new\nline");
    std::filesystem::create_directory(working);
    const std::string song = parent.file("song.mid");
    std::ofstream(song) << "song";
    test::RecordingUiPort ui;

    EXPECT_TRUE(HandOffToRunningInstance(ui, program.path(), working, {song}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(TakeMailbox(program.path()), std::vector<std::string>{song});

    EXPECT_FALSE(HandOffToRunningInstance(ui, program.path(), working, {"song.mid"}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kLineBreakInName});
    EXPECT_TRUE(TakeMailbox(program.path()).empty());
}

// The second start ends with 0 only when a file reached the running
// instance; every start that hands nothing over ends with 1, saying why.
TEST(SecondInstance, OnlyAStartThatHandsAFileOverEndsWithSuccess) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        const char* message;  // "" for none
    } cases[] = {
        {"NoFile", {}, 1, "Kantibo is already running."},
        {"AnEmptyArgument", {""}, 1, "Kantibo is already running."},
        {"OneFile", {"/music/a.mid"}, 0, ""},
        {"TwoFiles", {"/music/a.mid", "/music/b.mid"}, 1, "Please only drag and drop single files to the exe."},
        {"ALineBreak", {"/music/a\nb.mid"}, 1, kLineBreakInName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        test::RecordingUiPort ui;
        EXPECT_EQ(RunSecondStart(ui, folder.path(), folder.path(), c.arguments), c.status);
        EXPECT_EQ(ui.messages, std::string(c.message).empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{c.message});
    }
    test::TempFolder folder;
    test::RecordingUiPort ui;
    EXPECT_EQ(RunSecondStart(ui, folder.file("missing"), folder.path(), {"/music/a.mid"}), 1)
        << "a mailbox that cannot be written";
}

TEST(SecondInstance, AMailboxThatCannotBeWrittenIsSaid) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    EXPECT_FALSE(HandOffToRunningInstance(ui, folder.file("missing"), folder.path(), {"/music/a.mid"}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kHandOffFailed});
}

// A folder where the mailbox goes takes no line: the second start says it
// could not hand its file over and ends with 1, and the folder keeps what
// it holds.
TEST(SecondInstance, AFolderInTheMailboxsPlaceStopsTheHandOffWithAMessage) {
    for (const bool holdingAFile : {false, true}) {
        SCOPED_TRACE(holdingAFile ? "holding a file" : "empty");
        test::TempFolder folder;
        const std::string mailbox = folder.file(kMailboxFileName);
        std::filesystem::create_directory(mailbox);
        if (holdingAFile) std::ofstream(mailbox + "/notes.txt", std::ios::binary) << "/inside.mid\r\n";
        test::RecordingUiPort ui;
        EXPECT_EQ(RunSecondStart(ui, folder.path(), folder.path(), {"/music/a.mid"}), 1);
        EXPECT_EQ(ui.messages, std::vector<std::string>{kHandOffFailed});
        EXPECT_TRUE(std::filesystem::is_directory(mailbox));
        if (holdingAFile) {
            EXPECT_EQ(ReadAll(mailbox + "/notes.txt"), "/inside.mid\r\n");
        }
    }
}

}  // namespace
}  // namespace kantibo
