#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
    EXPECT_FALSE(HandOffToRunningInstance(ui, folder.path(), {}));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Kantibo is already running."}));
    EXPECT_EQ(ReadAll(folder.file(kMailboxFileName)), "/a.mid\r\n");
}

TEST(SecondInstance, AQuotedPathWithABlankGoesOverAsOneLine) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    EXPECT_TRUE(HandOffToRunningInstance(ui, folder.path(), {"\"/music/My Song.mid\""}));
    EXPECT_TRUE(HandOffToRunningInstance(ui, folder.path(), {"/music/b.kar"}));
    EXPECT_EQ(ReadAll(folder.file(kMailboxFileName)), "/music/My Song.mid\r\n/music/b.kar\r\n");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(SecondInstance, SeveralFilesAreNotHandedOver) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    EXPECT_FALSE(HandOffToRunningInstance(ui, folder.path(), {"/a.mid", "/b.mid"}));
    EXPECT_FALSE(HandOffToRunningInstance(ui, folder.path(), {"\"/a.mid\" \"/b.mid\""}));
    EXPECT_EQ(ui.messages, std::vector<std::string>(2, "Please only drag and drop single files to the exe."));
    EXPECT_FALSE(std::filesystem::exists(folder.file(kMailboxFileName)));
}

}  // namespace
}  // namespace kantibo
