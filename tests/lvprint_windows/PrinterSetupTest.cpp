// The print dialog's choices as the printer takes them: the page range, and
// the job's own orientation over one picked in the dialog.

#include <gtest/gtest.h>

#include "LvprintFixtures.h"
#include "PrinterSetup.h"

namespace orvik::test {
namespace {

class PrinterDialog : public ::testing::Test {
protected:
    void SetUp() override {
        dialog_ = FreshState(/*qtPrinter=*/true).first;
        State().orientation = kPortrait;
        State().printFromPage = 7;
        State().printToPage = 9;
    }
    PrintState& State() { return SharedPrintState(); }
    QPageLayout::Orientation PrinterOrientation() {
        return State().Printer().QtPrinter()->pageLayout().orientation();
    }

    ScriptedDialog* dialog_ = nullptr;
};

TEST_F(PrinterDialog, AllPagesKeepTheProposedRange) {
    ASSERT_TRUE(ShowPrinterDialog(State(), nullptr, 1, 5, 1, 5));
    EXPECT_EQ(State().printFromPage, 1);
    EXPECT_EQ(State().printToPage, 5);
}

TEST_F(PrinterDialog, AChosenRangeIsTaken) {
    dialog_->from = 2;
    dialog_->to = 3;
    ASSERT_TRUE(ShowPrinterDialog(State(), nullptr, 1, 5, 1, 5));
    EXPECT_EQ(State().printFromPage, 2);
    EXPECT_EQ(State().printToPage, 3);
}

TEST_F(PrinterDialog, TheJobsOrientationWinsOverTheDialogs) {
    dialog_->pickLandscape = true;
    ASSERT_TRUE(ShowPrinterDialog(State(), nullptr, 1, 5, 1, 5));
    EXPECT_EQ(PrinterOrientation(), QPageLayout::Portrait);
}

TEST_F(PrinterDialog, CancellingChangesNothing) {
    dialog_->confirm = false;
    dialog_->pickLandscape = true;
    EXPECT_FALSE(ShowPrinterDialog(State(), nullptr, 1, 5, 1, 5));
    EXPECT_EQ(State().printFromPage, 7);
    EXPECT_EQ(State().printToPage, 9);
}

}  // namespace
}  // namespace orvik::test
