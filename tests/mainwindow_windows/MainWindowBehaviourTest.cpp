/*
 * Drives the main window through its controls and checks the state and player commands that
 * result. Choosing a model or voice mode changes the catalogue and reprocesses the image. Reports
 * from the fake player arrive queued and decide whether the window stops, rewinds, repeats or
 * plays on. Timer ticks fill the time label and take handed-over files into the list, and Exit or
 * a window manager close always end with the window hidden, even when settings writes fail.
 * Further tests call the UiPort directly to fill labels, the icon, the progress bar and play-list
 * rows, and drag the window by its bare surface. Every test builds its own MainWindowFixture,
 * whose player records each command as a string.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <algorithm>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <fstream>

#include "MainWindowFixture.h"
#include "core/Mailbox.h"
#include "core/OptionsDialogLogic.h"
#include "foundation/RuntimeError.h"
#include "support/MidiImageBuilder.h"
#include "support/WaitUntil.h"

namespace kantibo {
namespace {

using test::MainWindowFixture;
using test::WaitUntil;

// Matches each action's data key rather than its object name, and returns null when no action on
// the bar has that key.
QAction* Button(frmKantibo& window, const char* bar, const char* key) {
    for (QAction* action : window.findChild<QToolBar*>(bar)->actions())
        if (action->data().toString() == key) return action;
    return nullptr;
}

// Lets the event loop deliver the player's queued reports.
void DeliverQueued(test::FakePlayer& player) {
    // A zero-delay single shot runs DeliverPending from the event loop, so the reports reach the
    // window queued as they do in the program. The 20 ms wait spins the loop long enough for that
    // to happen.
    QTimer::singleShot(0, [&player] { player.DeliverPending(); });
    QTest::qWait(20);
}

TEST(MainWindowBehaviour, ChoosingAModelAndAVoiceModeChangesTheStateAndReprocesses) {
    MainWindowFixture f;
    // A catalogue file with one line, so the chosen model's collection below has a Count of 1.
    std::ofstream(f.folder.file("PSR-3000.dat"), std::ios::binary) << "Piano;000000001\r\n";
    auto window = f.LoadedWindow();
    f.m.file.CurrentFile = f.m.file.LoadedFile = f.folder.file("a.mid");
    f.m.image.OriginalImage = ByteImage(
        test::MidiImageBuilder().track({test::NoteOn(0, 0, 60, 90), test::NoteOff(480, 0, 60), test::EndOfTrack()}).build());
    // Three stray bytes, so a reprocess can be seen when the MThd header comes back from
    // OriginalImage.
    f.m.image.FileImage = ByteImage{9, 9, 9};

    auto* models = window->findChild<QComboBox*>("cboInst");
    models->setCurrentIndex(4);
    // setCurrentIndex does not emit activated, which QComboBox sends only for user choices, so the
    // test emits it by hand.
    emit models->activated(4);
    EXPECT_EQ(f.m.catalogue.TargetModel, "PSR-3000");
    EXPECT_EQ(f.m.catalogue.TargetCollection->Count(), 1u);
    // Stopped, then processed again from the file as it was read.
    EXPECT_TRUE(f.m.image.FileImage.matches(0, "MThd"));
    ASSERT_GE(f.player.commands.size(), 2u);
    // The first command is stop, which comes before the reprocess.
    EXPECT_EQ(f.player.commands[0], "stop");

    auto* modes = window->findChild<QComboBox*>("cboVoice");
    // The image is reset to stray bytes so the voice mode's own reprocess can be seen.
    f.m.image.FileImage = ByteImage{9, 9, 9};
    modes->setCurrentIndex(3);
    emit modes->activated(3);
    EXPECT_EQ(f.m.catalogue.VoiceMode, "GM");
    EXPECT_TRUE(f.m.image.FileImage.matches(0, "MThd"));

    // A sound card picks its voice mode in the list and disables Pause.
    models->setCurrentIndex(13);
    emit models->activated(13);
    // Choosing index 13 sets the voice list to XG by itself, and the catalogue follows.
    EXPECT_EQ(modes->currentText(), "XG");
    EXPECT_EQ(f.m.catalogue.VoiceMode, "XG");
    EXPECT_FALSE(Button(*window, "PlayBar", "Pause")->isEnabled());
}

// The voice view is not open: the rows and the key a processing pass writes
// are kept in the application's model for it.
TEST(MainWindowBehaviour, ProcessingFillsTheVoiceRowModelWhileTheVoiceViewIsClosed) {
    MainWindowFixture f;
    std::ofstream(f.folder.file("PSR-3000.dat"), std::ios::binary) << "Piano;000000001\r\n";
    auto window = f.LoadedWindow();
    f.m.file.CurrentFile = f.m.file.LoadedFile = f.folder.file("a.mid");
    f.m.image.OriginalImage = ByteImage(test::MidiImageBuilder()
                                            .track({test::KeySignature(0, 2, false), test::ProgramChange(0, 0, 5),
                                                    test::ProgramChange(480, 1, 40), test::NoteOn(0, 0, 60, 90),
                                                    test::NoteOff(480, 0, 60), test::EndOfTrack()})
                                            .build());
    std::vector<VoiceRowModel::Change> changes;
    // The listener records each change the model reports while the window processes.
    window->VoiceRows().SetListener([&](VoiceRowModel::Change change) { changes.push_back(change); });

    auto* models = window->findChild<QComboBox*>("cboInst");
    models->setCurrentIndex(4);
    emit models->activated(4);

    const VoiceRowModel& rows = window->VoiceRows();
    // The caption loads the view hidden; it is never shown.
    QWidget* view = window->Registry().Find("frmVoiceView");
    // Passes when the view was never created or is hidden.
    EXPECT_FALSE(view && view->isVisible());
    EXPECT_EQ(rows.Columns().size(), 5u);
    // One row per program change of the processed image.
    ASSERT_GE(rows.Rows().size(), 2u);
    EXPECT_EQ(rows.Rows().size(), f.m.voice.ProgramOffsets.size());
    EXPECT_EQ(rows.Rows()[0][0], "1");
    // The key signature event at the start of the track gives this key.
    EXPECT_EQ(rows.OriginalKey(), "D/Bm");
    EXPECT_NE(std::find(changes.begin(), changes.end(), VoiceRowModel::Change::RowAdded), changes.end());
    // The listener is cleared before the changes vector it captures goes out of scope.
    window->VoiceRows().SetListener({});
}

TEST(MainWindowBehaviour, ARefusedChoicePutsTheListBack) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    auto* models = window->findChild<QComboBox*>("cboInst");
    models->setCurrentIndex(1);
    // The first choice goes through.
    emit models->activated(1);
    // With Play All running, the next choice is refused, and the list shows the earlier choice's
    // text again.
    f.m.player.PlayAllActive = true;
    models->setCurrentIndex(5);
    emit models->activated(5);
    EXPECT_EQ(models->currentText(), "TYROS");
    EXPECT_EQ(f.messages.messages, (std::vector<std::string>{"Please stop the play with the Stop button first"}));
}

TEST(MainWindowBehaviour, TheEndOfAPlayArrivesQueuedAndRewinds) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    f.m.file.CurrentFile = "/a.mid";
    // Play starts Timer1 and presses the Play button.
    Button(*window, "PlayBar", "Play")->trigger();
    auto* timer1 = window->findChild<QTimer*>("Timer1");
    EXPECT_TRUE(timer1->isActive());
    EXPECT_TRUE(Button(*window, "PlayBar", "Play")->isChecked());

    f.player.commands.clear();
    f.player.QueueDone(kPlayerSuccessful);
    DeliverQueued(f.player);
    // A successful done report stops the player and rewinds it with prev, so Timer1 stops and Play
    // is released.
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"stop", "prev"}));
    EXPECT_FALSE(timer1->isActive());
    EXPECT_FALSE(Button(*window, "PlayBar", "Play")->isChecked());
    EXPECT_TRUE(f.m.player.Stopped);
}

// Pause pressed while nothing plays shows pressed and switches the clock
// on; Play then releases it, so a click on Pause after it shows pressed and
// is the one that pauses.
TEST(MainWindowBehaviour, PlayReleasesAPausePressedWhileStopped) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    f.m.file.CurrentFile = "/a.mid";
    QAction* pause = Button(*window, "PlayBar", "Pause");
    pause->trigger();
    EXPECT_TRUE(pause->isChecked());
    EXPECT_TRUE(window->findChild<QTimer*>("Timer1")->isActive());

    Button(*window, "PlayBar", "Play")->trigger();
    EXPECT_FALSE(pause->isChecked()) << "the song sounds";
    pause->trigger();
    EXPECT_TRUE(pause->isChecked()) << "the song is paused";
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"pause", "play", "pause"}));
}

TEST(MainWindowBehaviour, RepeatAndTheVolumeViewsPlayButton) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    // Registers a frmVolume window with one button named cmdPlay that reads Stop, so the test can
    // see the done report change its text.
    window->Registry().Register("frmVolume", [] {
        auto view = std::make_unique<QWidget>();
        (new QPushButton("Stop", view.get()))->setObjectName("cmdPlay");
        return view;
    });
    window->Registry().Show("frmVolume");
    f.m.file.CurrentFile = "/a.mid";
    Button(*window, "PlayBar", "Repeat")->trigger();
    EXPECT_TRUE(Button(*window, "PlayBar", "Repeat")->isChecked());
    Button(*window, "PlayBar", "Play")->trigger();

    f.player.commands.clear();
    f.player.QueueDone(kPlayerSuccessful);
    DeliverQueued(f.player);
    // With Repeat on, the done report adds a play after the stop and the rewind, and Timer1 keeps
    // running.
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"stop", "prev", "play"}));
    EXPECT_EQ(window->Registry().Find("frmVolume")->findChild<QPushButton*>("cmdPlay")->text(), "Play");
    EXPECT_TRUE(window->findChild<QTimer*>("Timer1")->isActive());
    // Every registered window is unloaded before the fixture it uses is destroyed.
    window->Registry().UnloadAll();
}

TEST(MainWindowBehaviour, PlayAllPlaysWhenTheOpenIsReported) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    f.m.file.CurrentFile = "/a.mid";
    f.m.player.PlayAllActive = true;
    // The open is sent directly, so the next done report answers an open.
    f.player.SendCommand(PlayerCommand::Open);
    f.player.commands.clear();
    f.player.QueueDone(kPlayerSuccessful);
    DeliverQueued(f.player);
    // With Play All active, a done report after an open plays and leaves Play All on.
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"play"}));
    EXPECT_TRUE(f.m.player.PlayAllActive);
}

TEST(MainWindowBehaviour, TheElapsedTimeTimerUpdatesTheTimeLabel) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    f.m.file.CurrentFile = "/a.mid";
    f.m.player.ListPosText = "1/1  ";
    f.m.player.TotalTimeText = "0:30";
    f.clock.now = "08:00:00";
    window->cmdPlay_Click();
    f.clock.now = "08:00:12";
    // Timer1 ticks every 100 ms: its first tick after the clock moved.
    WaitUntil([&] { return window->findChild<QLabel*>("lblTime")->text() == "1/1  00:12 0:30"; });
    EXPECT_EQ(window->findChild<QLabel*>("lblTime")->text(), "1/1  00:12 0:30");
    EXPECT_EQ(window->findChild<QProgressBar*>("ProgressBar1")->value(), 12);
}

TEST(MainWindowBehaviour, TheMailboxTimerTakesHandedOverFilesIntoTheList) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    std::string song = f.folder.file("hand off.mid");
    std::ofstream(song) << "MThd";
    // The file is handed over through the mailbox in the fixture's folder, and the mailbox tick is
    // then run by hand.
    ASSERT_TRUE(HandOffToMailbox(f.folder.path(), song));
    window->Timer2_Timer();
    ASSERT_EQ(window->playList().Count(), 1u);
    EXPECT_EQ(window->playList().Row(0).Path(), song);
    EXPECT_EQ(window->findChild<QLabel*>("lblStatus")->text(), "Added item number 1");
    // Timer2 keeps running after taking a file.
    EXPECT_TRUE(window->findChild<QTimer*>("Timer2")->isActive());
}

TEST(MainWindowBehaviour, F1WithoutTheManualSaysSo) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    window->show();
    auto* list = window->findChild<QWidget*>("ListView1");
    list->setFocus();
    // With Shift held and the manual not copied, F1 reports the missing file instead of opening
    // the viewer.
    QTest::keyClick(list, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(f.messages.messages, (std::vector<std::string>{"Cannot find the Information File named Kantibo.rtf"}));
}

TEST(MainWindowBehaviour, TheHiddenButtonsPlayAndStop) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    f.m.file.CurrentFile = "/a.mid";
    window->findChild<QPushButton*>("cmdPlay")->click();
    window->findChild<QPushButton*>("cmdStop")->click();
    // The hidden Stop button sends prev after stop, as the Stop path always does in these tests.
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"play", "stop", "prev"}));
}

TEST(MainWindowBehaviour, ExitClosesTheWindow) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    window->show();
    Button(*window, "ActionBar", "Exit")->trigger();
    EXPECT_FALSE(window->isVisible());
    // Exit hides the window and stops the player.
    EXPECT_EQ(f.player.commands, (std::vector<std::string>{"stop"}));
}

// A settings store whose every write fails.
class FailingSettingsStore : public SettingsStore {
public:
    // Reads return nothing and every write throws RuntimeError with kErrPathAccess.
    std::string GetSetting(const std::string&, const std::string&) override { return {}; }
    void SaveSetting(const std::string&, const std::string&, const std::string&) override {
        throw RuntimeError(kErrPathAccess);
    }
};

// Whatever fails while the main window unloads, its close goes through:
// the other windows are unloaded, no box comes, and nothing is thrown out
// of the close, by the window manager's close or by Exit.
TEST(MainWindowBehaviour, AFailingStepOfTheUnloadNeverKeepsTheWindowOpen) {
    // The same checks run once for Exit and once for a close event.
    for (const bool byExit : {false, true}) {
        SCOPED_TRACE(byExit ? "Exit" : "the window manager's close");
        MainWindowFixture f;
        f.KeepQtSettingsHere();
        FailingSettingsStore failing;
        // The window is built with the failing store in place of the fixture's own, so every
        // settings save during the unload throws.
        frmKantibo window({f.m, f.messages, f.player, failing, f.volume, f.clock, f.folder.path()});
        // Form_Load is called directly, since the window is not built through LoadedWindow.
        window.Form_Load({});
        window.show();
        // An options window is loaded so the test can check that the unload removes it too.
        window.Registry().Show(kOptionsWindowName);
        if (byExit) {
            EXPECT_NO_THROW(Button(window, "ActionBar", "Exit")->trigger());
        } else {
            QCloseEvent close;
            // The close event goes to the window's QWindow, as a window manager's close would.
            EXPECT_NO_THROW(QCoreApplication::sendEvent(window.windowHandle(), &close));
        }
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.Registry().IsLoaded(kOptionsWindowName));
        EXPECT_TRUE(f.messages.messages.empty()) << f.messages.messages.front();
    }
}

}  // namespace
}  // namespace kantibo

namespace kantibo {
namespace {

TEST(MainWindowUi, ProcessingFillsTheLabelsAndTheIconBox) {
    test::MainWindowFixture f;
    QPixmap blank(8, 8);
    blank.fill(Qt::white);
    // A blank NoIcon.bmp is written, so ShowIcon with an empty name has an image to show.
    ASSERT_TRUE(blank.save(QString::fromStdString(f.folder.file("NoIcon.bmp")), "BMP"));
    auto window = f.LoadedWindow();
    UiPort& ui = window->Ui();
    // The text is taken as UTF-8, and the two bytes form the é in the expected label.
    ui.SetFileNameText("Caf\xC3\xA9.mid");
    ui.SetWarningText("Midi Volume Above Normal");
    EXPECT_EQ(window->findChild<QLabel*>("lblFilename")->text(), QString::fromUtf8("Café.mid"));
    EXPECT_EQ(window->findChild<QLabel*>("lblWarning")->text(), "Midi Volume Above Normal");

    ui.ShowIcon("");
    EXPECT_FALSE(window->findChild<QLabel*>("Picture2")->pixmap().isNull());

    ui.SetPlayProgress(5, 240);
    // The second argument sets the maximum to 240 and the first sets the value to 5.
    EXPECT_EQ(window->ProgressMax(), 240);
    EXPECT_EQ(window->findChild<QProgressBar*>("ProgressBar1")->value(), 5);
    ui.SetPlayProgress(500, -1);  // beyond the maximum: the bar stays
    EXPECT_EQ(window->findChild<QProgressBar*>("ProgressBar1")->value(), 5);

    ui.SetTimeText("1/2  00:00 3:10", 10);
    // The second argument sets the label's point size.
    EXPECT_EQ(window->findChild<QLabel*>("lblTime")->font().pointSize(), 10);

    PlayListRow row;
    row.text = "001";
    window->playList().Append(row);
    window->playList().Select(0);
    const std::optional<PlayListRowKey> first = ui.SelectedPlayListRow();
    ASSERT_TRUE(first);
    // In the twelve cells, the sixth (120) goes to the tempo column. The final true marks the file
    // name cell in kPlayListRed.
    ui.SetPlayListRowDetails(*first, {"", "", "", "", "", "120", "4/4", "C", "None", "No", "0", "na"}, true);
    EXPECT_EQ(window->playList().Row(0).SubItem(kSubTempo).text, "120");
    EXPECT_EQ(window->playList().Row(0).SubItem(kSubFileName).colour, std::optional<uint32_t>(kPlayListRed));
    // A row that has left the list takes nothing, and no row that came
    // after it is taken for it.
    window->playList().Remove(0);
    window->playList().Append(row);
    ui.SetPlayListRowDetails(*first, {"", "", "", "", "", "90"}, false);
    EXPECT_EQ(window->playList().Row(0).SubItem(kSubTempo).text, "");
    // The key no longer names any row, so it has no row number.
    EXPECT_EQ(ui.PlayListRowNumber(*first), std::nullopt);
    EXPECT_EQ(ui.PlayListRowCount(), 1);
}

}  // namespace
}  // namespace kantibo

namespace kantibo {
namespace {

// Mouse events on the window's own surface (the area no control covers).
void Drag(QWidget* surface, QPoint from, QPoint to) {
    // Each event takes its own button and held buttons. During the move, only the held left button
    // is set.
    auto send = [surface](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

TEST(MainWindowDrag, TheBareSurfaceDragsTheWindowUnlessMaximised) {
    test::MainWindowFixture f;
    auto window = f.LoadedWindow();
    // The test screen is narrower than 12,500 twips, so the window opened
    // maximised.
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    window->showNormal();
    // The test waits for the window to be exposed after showNormal, so the position it reads is
    // the real one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), test::kWaitLimitMs));
    QWidget* surface = window->centralWidget();
    QPoint origin = window->pos();
    Drag(surface, QPoint(1, 1), QPoint(21, 11));
    // A drag from (1, 1) to (21, 11) moves the window by (20, 10).
    EXPECT_EQ(window->pos(), origin + QPoint(20, 10));

    window->showMaximized();
    QPoint maximised = window->pos();
    Drag(surface, QPoint(1, 1), QPoint(41, 41));
    // When maximised, the same kind of drag leaves the position unchanged.
    EXPECT_EQ(window->pos(), maximised);
}

}  // namespace
}  // namespace kantibo
