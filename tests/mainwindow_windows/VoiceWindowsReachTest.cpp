// The voice view, the voice search and the corrections report as the main
// window reaches them: from the View menu, with the application's voice rows
// and voice choice, and with an edit that stops playback through the
// transport so the play buttons and the state agree.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <fstream>

#include "MainWindowFixture.h"
#include "core/Pipeline.h"
#include "support/MidiImageBuilder.h"

namespace kantibo {
namespace {

using namespace test;

QAction* PlayButton(frmKantibo& window) {
    for (QAction* action : window.findChild<QToolBar*>("PlayBar")->actions())
        if (action->data().toString() == "Play") return action;
    return nullptr;
}

void Trigger(frmKantibo& window, const char* item) {
    auto* action = window.findChild<QMenuBar*>()->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
}

struct Loaded {
    Loaded() {
        std::ofstream(f.folder.file("TYROS2.dat"), std::ios::binary)
            << "Bright Piano;000112001\r\nWarm Strings;000113049\r\n";
        window = f.LoadedWindow();
        auto* models = window->findChild<QComboBox*>("cboInst");
        models->setCurrentIndex(0);
        emit models->activated(0);
        const std::string song = f.folder.file("song.mid");
        f.m.file.CurrentFile = f.m.file.LoadedFile = song;
        f.m.image.OriginalImage = ByteImage(
            MidiImageBuilder()
                .track({Controller(0, 0, 0, 0), Controller(0, 0, 32, 112), ProgramChange(0, 0, 1),
                        NoteOn(0, 0, 60, 90), NoteOff(480, 0, 60), EndOfTrack()})
                .build());
        EXPECT_EQ(ReprocessLoadedFile(f.m, window->Ui(), f.player, f.folder.path()), "");
        f.m.player.Stopped = true;
    }

    MainWindowFixture f;
    std::unique_ptr<frmKantibo> window;
};

TEST(VoiceWindowsReach, TheVoiceViewShowsTheRowsAndItsEditStopsThroughTheTransport) {
    Loaded l;
    Trigger(*l.window, "mnuVoices");
    QWidget* view = l.window->Registry().Find("frmVoiceView");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    auto* list = view->findChild<QTreeWidget*>("ListView1");
    ASSERT_GE(list->topLevelItemCount(), 1);
    QTreeWidgetItem* first = list->topLevelItem(0);
    ASSERT_EQ(first->text(0), "1");
    auto* choice = view->findChild<QComboBox*>("cboVoice");
    EXPECT_EQ(choice->count(), 3) << "the model's catalogue reached the open view";

    PlayButton(*l.window)->trigger();
    ASSERT_FALSE(l.f.m.player.Stopped);
    ASSERT_TRUE(PlayButton(*l.window)->isChecked());
    l.f.player.commands.clear();

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(first).center());
    EXPECT_EQ(choice->currentIndex(), 1) << "the assigned voice is preselected";
    choice->setCurrentIndex(2);
    view->findChild<QPushButton*>("cmdVoiceSet")->click();

    EXPECT_TRUE(l.f.m.player.Stopped);
    EXPECT_FALSE(PlayButton(*l.window)->isChecked());
    ASSERT_GE(l.f.player.commands.size(), 4u);
    EXPECT_EQ(l.f.player.commands[0], "stop");
    EXPECT_EQ(l.f.player.commands.back(), "open");
    EXPECT_EQ(first->text(4), "Warm Strings [000113049]");
    EXPECT_EQ(l.f.m.image.FileImage.at(l.f.m.voice.ProgramOffsets[0]), 49);
    EXPECT_TRUE(l.f.messages.messages.empty());
}

TEST(VoiceWindowsReach, CtrlFOpensTheSearchAndClosingTheViewUnloadsIt) {
    Loaded l;
    Trigger(*l.window, "mnuVoices");
    QWidget* view = l.window->Registry().Find("frmVoiceView");
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view->findChild<QTreeWidget*>("ListView1"), Qt::Key_F, Qt::ControlModifier);
    QWidget* search = l.window->Registry().Find("frmSearch");
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    view->findChild<QPushButton*>("cmdClose")->click();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(l.window->Registry().Find("frmSearch"), nullptr);
    EXPECT_EQ(l.window->Registry().Find("frmVoiceView"), view) << "Close only hides the view";
}

TEST(VoiceWindowsReach, TheFixesItemOpensTheReportAndProcessingClosesIt) {
    Loaded l;
    Trigger(*l.window, "mnuFixes");
    QWidget* report = l.window->Registry().Find("frmFixes");
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    l.window->Registry().UnloadViewForms();
    EXPECT_EQ(l.window->Registry().Find("frmFixes"), nullptr);
    EXPECT_NE(l.window->Registry().Find("frmVoiceView"), nullptr);
}

}  // namespace
}  // namespace kantibo
