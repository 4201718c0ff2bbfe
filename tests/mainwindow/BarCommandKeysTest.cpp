// The keys of the tool-bar table and the menu table each name a command,
// and a command runs its dispatcher's branch; the words nothing names are
// refused where a key becomes a command.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mainwindow/BarCommandKeys.h"
#include "mainwindow/MainMenuTable.h"
#include "mainwindow/ToolBarTable.h"
#include "playback/Dispatchers.h"
#include "support/MainWindowFakes.h"

namespace kantibo {
namespace {

using test::CommandFixture;

TEST(BarCommandKeys, EveryToolBarButtonNamesACommand) {
    for (const auto& button : kToolBarButtons) {
        EXPECT_TRUE(ToolBarButtonCommand(button.bar, button.key).has_value())
            << std::string(button.bar) << "." << std::string(button.key);
    }
}

TEST(BarCommandKeys, EveryMenuItemWithADispatcherNamesACommand) {
    int withDispatcher = 0;
    for (const auto& item : kMainMenu) {
        if (item.dispatcher == MenuDispatcher::None) {
            EXPECT_FALSE(MenuItemCommand(item.dispatcher, item.key).has_value()) << item.name;
            continue;
        }
        ++withDispatcher;
        EXPECT_TRUE(MenuItemCommand(item.dispatcher, item.key).has_value()) << item.name << " " << item.key;
    }
    EXPECT_GT(withDispatcher, 20);
}

TEST(BarCommandKeys, EachToolBarKeyOfABarNamesItsOwnCommand) {
    // Two keys of one bar never share a command: the table's buttons stay
    // distinct after the conversion.
    std::set<std::pair<std::string, std::size_t>> seen;
    for (const auto& button : kToolBarButtons) {
        const auto command = ToolBarButtonCommand(button.bar, button.key);
        ASSERT_TRUE(command.has_value());
        const std::size_t value = std::visit([](auto c) { return static_cast<std::size_t>(c); }, *command);
        EXPECT_TRUE(seen.insert({std::string(button.bar) + std::to_string(command->index()), value}).second)
            << std::string(button.bar) << "." << std::string(button.key);
    }
}

TEST(BarCommandKeys, ThePlayBarsBatchIsThePlayListsBatch) {
    const auto command = ToolBarButtonCommand("PlayBar", "Batch");
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(std::get<PlayListCommand>(*command), PlayListCommand::Batch);
}

TEST(BarCommandKeys, WordsNoTableHoldsNameNoCommand) {
    // Keys are compared exactly: the case and the bar both matter.
    EXPECT_FALSE(PlayBarCommandForKey("play"));
    EXPECT_FALSE(PlayBarCommandForKey("Batch"));
    EXPECT_FALSE(PlayBarCommandForKey(""));
    EXPECT_FALSE(PlayListCommandForKey("del"));
    EXPECT_FALSE(ActionBarCommandForKey("Play"));
    EXPECT_FALSE(ViewBarCommandForKey("Volume"));
    EXPECT_FALSE(ToolBarButtonCommand("Menu", "Play"));
    EXPECT_FALSE(MenuItemCommand(MenuDispatcher::ViewBar, "Play"));
}

TEST(BarCommandKeys, EveryViewBarKeyOpensAWindowAndKeepsItsKey) {
    for (const auto& button : kToolBarButtons) {
        if (button.bar != "Viewbar") continue;
        const auto command = ViewBarCommandForKey(button.key);
        ASSERT_TRUE(command.has_value()) << std::string(button.key);
        EXPECT_FALSE(ViewWindowFor(*command).empty()) << std::string(button.key);
        EXPECT_EQ(ViewBarKey(*command), button.key);
        EXPECT_EQ(ViewWindowForKey(std::string(button.key)), ViewWindowFor(*command));
    }
}

TEST(BarCommandKeys, ACommandRunsItsDispatchersBranch) {
    CommandFixture f;
    f.m.file.CurrentFile = f.m.file.LoadedFile = "/a.mid";
    f.views.existing = {"frmVolume"};
    RunBarCommand(f.m, f.ctx, *ToolBarButtonCommand("PlayBar", "Play"));
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"play"}));
    RunBarCommand(f.m, f.ctx, *MenuItemCommand(MenuDispatcher::ViewBar, "Vol"));
    EXPECT_EQ(f.views.shown, (std::vector<std::string>{"frmVolume"}));
    RunBarCommand(f.m, f.ctx, *ToolBarButtonCommand("ActionBar", "Exit"));
    EXPECT_TRUE(f.window.closed);
}

}  // namespace
}  // namespace kantibo
