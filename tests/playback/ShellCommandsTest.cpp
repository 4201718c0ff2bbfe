#include <gtest/gtest.h>

#include <fstream>

#include "playback/ShellCommands.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

TEST(ShellCommands, PercentEncodingKeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string text, encoded;
    };
    for (const Case& c : std::vector<Case>{{"Kantibo 7.1.6", "Kantibo%207.1.6"},
                                           {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
                                           {"100% \"sure\"", "100%25%20%22sure%22"},
                                           {"caf\xE9~_-.", "caf%E9~_-."},
                                           {"", ""}}) {
        EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
    }
    EXPECT_EQ(MailLink("me@example.org", "Kantibo 0.1.0 & more"),
              "mailto:me@example.org?subject=Kantibo%200.1.0%20%26%20more");
}

TEST(ShellCommands, AMissingDocumentGivesTwoAndIsNotHandedOver) {
    test::TempFolder folder;
    test::RecordingDesktop desktop;
    EXPECT_EQ(ShellOpenDocument(desktop, folder.file("Kantibo.rtf")), kShellFileNotFound);
    EXPECT_TRUE(desktop.documents.empty());

    std::ofstream(folder.file("Kantibo.rtf")) << "{\\rtf1}";
    EXPECT_EQ(ShellOpenDocument(desktop, folder.file("Kantibo.rtf")), kShellOpened);
    desktop.takes = false;
    EXPECT_EQ(ShellOpenDocument(desktop, folder.file("Kantibo.rtf")), kShellNoAssociation);
    EXPECT_EQ(desktop.documents.size(), 2u);
}

TEST(ShellCommands, AProgramThatDidNotRunIsReported) {
    test::RecordingUiPort ui;
    test::FakeProcessRunner runner;
    EXPECT_TRUE(Shell(ui, runner, "/bin/seq", {"/tmp/a b.mid"}));
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0].arguments, std::vector<std::string>{"/tmp/a b.mid"});
    EXPECT_TRUE(ui.messages.empty());

    runner.outcome = {ProcessStart::NotFound, {}};
    EXPECT_FALSE(Shell(ui, runner, "/nowhere/seq", {"x"}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kProgramNotFound});

    runner.outcome = {ProcessStart::FailedToRun, "Permission denied"};
    EXPECT_FALSE(Shell(ui, runner, "/etc/passwd", {"x"}));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].find("Shell"), std::string::npos) << ui.messages[1];
    EXPECT_NE(ui.messages[1].find("Permission denied"), std::string::npos) << ui.messages[1];
}

}  // namespace
}  // namespace kantibo
