#include <gtest/gtest.h>

#include "playback/ViewUnloading.h"
#include "support/MainWindowFakes.h"
#include "playback/PlaybackFixture.h"

namespace kantibo {
namespace {

using namespace test;

TEST(ViewUnloading, EveryViewOfTheFileGoesInItsOrderAndTheOthersStay) {
    UnloadingViews views;
    views.loaded = {"frmPad", "frmVolume", "frmSearch", "frmVoiceView", "frmInfo", "frmminiKantibo", "frmBrowser"};
    UnloadViewForms(views);
    EXPECT_EQ(views.unloaded, (std::vector<std::string>{"frmSearch", "frmVolume", "frmBrowser", "frmPad"}));
    EXPECT_EQ(views.loaded, (std::set<std::string>{"frmVoiceView", "frmInfo", "frmminiKantibo"}));
}

TEST(ViewUnloading, TheQuestionAnswersYesOrNo) {
    RecordingUiPort ui;
    ui.answers = {true, false};
    EXPECT_EQ(AskYesNo(ui, "Sure?"), "Yes");
    EXPECT_EQ(AskYesNo(ui, "Sure?"), "No");
    EXPECT_EQ(AskYesNo(ui, "Sure?"), "No");  // Enter takes the default, No
    EXPECT_EQ(ui.questions.size(), 3u);
}

}  // namespace
}  // namespace kantibo
