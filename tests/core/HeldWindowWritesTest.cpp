// A step that may refuse its file writes to the windows through a hold:
// nothing reaches them until the step succeeds, then everything in its
// order; a refused step's writes never arrive. Messages, questions, the
// busy pointer and what is read from the play list do not wait.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/HeldWindowWrites.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

using test::RecordingUiPort;

// The windows, logging every call that reaches them in one list.
class LoggedWindows : public RecordingUiPort {
public:
    void ShowMessage(const std::string& text) override { log.push_back("message " + text); }
    bool AskYesNo(const std::string& text) override {
        log.push_back("question " + text);
        return true;
    }
    void SetStatusText(const std::string& text) override { log.push_back("status " + text); }
    void SetInstStyleText(const std::string& text) override { log.push_back("inst/style " + text); }
    void SetTimeText(const std::string& text, int fontSize) override {
        log.push_back("time " + text + " " + std::to_string(fontSize));
    }
    void SetBusyCursor(bool busy) override { log.push_back(busy ? "hourglass" : "pointer"); }
    std::optional<PlayListRowKey> SelectedPlayListRow() override { return PlayListRowKey{3}; }
    std::optional<int> PlayListRowNumber(PlayListRowKey row) override { return static_cast<int>(row.value) + 1; }
    void SetPlayListRowDetails(PlayListRowKey row, const std::vector<std::string>& subItems, bool) override {
        log.push_back("row " + std::to_string(row.value) + " " + subItems.at(0));
    }
    void SetVoiceViewColumns(const std::vector<ListViewColumn>& columns) override {
        log.push_back("columns " + std::to_string(columns.size()));
    }
    void ClearVoiceViewRows() override { log.push_back("rows cleared"); }
    void AddVoiceViewRow(const std::vector<std::string>& cells) override { log.push_back("voice row " + cells.at(0)); }
    void SetOriginalKey(const std::string& keyName) override { log.push_back("key " + keyName); }
    void UnloadViewForms() override { log.push_back("views unloaded"); }
    void ShowOtsChooser() override { log.push_back("chooser"); }

    std::vector<std::string> log;
};

// What a processing pass writes, through the port it is given.
void WriteAPass(UiPort& ui) {
    ui.UnloadViewForms();
    ui.SetStatusText("Processing");
    ui.SetVoiceViewColumns({{"#", 300, ListViewColumn::Align::Left, "NUMBER"}});
    ui.ClearVoiceViewRows();
    ui.AddVoiceViewRow({"1"});
    ui.SetOriginalKey("D/Bm");
    ui.SetTimeText("1/2  00:00 0:20", 12);
    ui.SetPlayListRowDetails(*ui.SelectedPlayListRow(), {"120"}, false);
    ui.SetInstStyleText("TYROS");
    ui.ShowOtsChooser();
}

const std::vector<std::string> kPassWrites = {
    "views unloaded", "status Processing", "columns 1", "rows cleared",   "voice row 1",
    "key D/Bm",       "time 1/2  00:00 0:20 12",       "row 3 120",       "inst/style TYROS", "chooser",
};

TEST(HeldWindowWrites, NothingReachesTheWindowsUntilPassedOnThenAllInOrder) {
    LoggedWindows windows;
    HeldWindowWrites held(windows);
    WriteAPass(held.Port());
    EXPECT_TRUE(windows.log.empty());

    held.PassOn();
    EXPECT_EQ(windows.log, kPassWrites);

    windows.log.clear();
    held.Port().SetStatusText("Ready");
    EXPECT_EQ(windows.log, std::vector<std::string>{"status Ready"}) << "once passed on, writes go straight through";
}

TEST(HeldWindowWrites, ARefusedStepsWritesNeverArrive) {
    LoggedWindows windows;
    {
        HeldWindowWrites held(windows);
        WriteAPass(held.Port());
    }
    EXPECT_TRUE(windows.log.empty());
}

TEST(HeldWindowWrites, MessagesQuestionsThePointerAndThePlayListsAnswersDoNotWait) {
    LoggedWindows windows;
    HeldWindowWrites held(windows);
    UiPort& ui = held.Port();
    ui.SetStatusText("Loading");
    ui.SetBusyCursor(true);
    ui.ShowMessage("The program could not process this file");
    EXPECT_TRUE(ui.AskYesNo("Go on?"));
    EXPECT_EQ(ui.SelectedPlayListRow(), std::optional(PlayListRowKey{3}));
    EXPECT_EQ(ui.PlayListRowNumber(PlayListRowKey{3}), std::optional<int>(4));
    ui.SetBusyCursor(false);
    EXPECT_EQ(windows.log, (std::vector<std::string>{"hourglass", "message The program could not process this file",
                                                     "question Go on?", "pointer"}));
}

// A load holds its writes and hands the pass a port of its own: the pass's
// writes follow the load's, and reach the windows only when the load has
// succeeded too.
TEST(HeldWindowWrites, AHoldInsideAHoldWaitsForTheOuterOne) {
    LoggedWindows windows;
    HeldWindowWrites load(windows);
    load.Port().SetStatusText("Loading");
    {
        HeldWindowWrites pass(load.Port());
        WriteAPass(pass.Port());
        pass.PassOn();
    }
    EXPECT_TRUE(windows.log.empty());
    load.PassOn();
    std::vector<std::string> expected = {"status Loading"};
    expected.insert(expected.end(), kPassWrites.begin(), kPassWrites.end());
    EXPECT_EQ(windows.log, expected);

    // A pass refused inside a load that goes on leaves nothing behind.
    windows.log.clear();
    HeldWindowWrites again(windows);
    {
        HeldWindowWrites refused(again.Port());
        WriteAPass(refused.Port());
    }
    again.PassOn();
    EXPECT_TRUE(windows.log.empty());
}

}  // namespace
}  // namespace kantibo
