// The voice view, the voice search and the corrections report as the main
// window reaches them: from the View menu, with the application's voice rows
// and voice choice, and with an edit that stops playback through the
// transport so the play buttons and the state agree; then what the views
// show after a batch run, after closing by the close box and after Undo in
// the volume view, on real songs.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "core/Pipeline.h"
#include "playback/Dispatchers.h"
#include "playback/PlayList.h"
#include "playback/windows/BatchDialog.h"
#include "support/MidiImageBuilder.h"
#include "support/RealSongs.h"
#include "support/WaitUntil.h"

namespace kantibo {
namespace {

using namespace test;

// Finds the play bar action whose data is the text Play; returns nullptr when the bar has none.
QAction* PlayButton(frmKantibo& window) {
    for (QAction* action : window.findChild<QToolBar*>("PlayBar")->actions())
        if (action->data().toString() == "Play") return action;
    return nullptr;
}

void Trigger(frmKantibo& window, const char* item) {
    // Searches only the menu bar's descendants by object name. A failed ASSERT here returns from
    // this helper alone, and the calling test carries on.
    auto* action = window.findChild<QMenuBar*>()->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
}

// Builds a window with a two-voice TYROS2 catalogue and a one-track song image, reprocesses it and
// leaves playback stopped; each test builds its own.
struct Loaded {
    Loaded() {
        // Written before LoadedWindow runs; each line is a voice name and a nine-digit code after
        // a semicolon.
        std::ofstream(f.folder.file("TYROS2.dat"), std::ios::binary)
            << "Bright Piano;000112001\r\nWarm Strings;000113049\r\n";
        window = f.LoadedWindow();
        auto* models = window->findChild<QComboBox*>("cboInst");
        models->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice;
        // emitting it runs the window's handler for the model choice.
        emit models->activated(0);
        const std::string song = f.folder.file("song.mid");
        f.m.file.CurrentFile = f.m.file.LoadedFile = song;
        // The bank controller values 0 and 112 and program 1 match the digits of the Bright Piano
        // line, the voice the first test expects preselected at index 1.
        f.m.image.OriginalImage = ByteImage(
            MidiImageBuilder()
                .track({Controller(0, 0, 0, 0), Controller(0, 0, 32, 112), ProgramChange(0, 0, 1),
                        NoteOn(0, 0, 60, 90), NoteOff(480, 0, 60), EndOfTrack()})
                .build());
        // The test requires an empty string from the reprocess before any view is opened.
        EXPECT_EQ(ReprocessLoadedFile(f.m, window->Ui(), f.player, f.folder.path()), "");
        f.m.player.Stopped = true;
    }

    // Declared before window, so the window is destroyed first and the fixture outlives it.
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
    // Three entries for a catalogue of two lines: one more than the voices written in the
    // constructor.
    EXPECT_EQ(choice->count(), 3) << "the model's catalogue reached the open view";

    // Playback is started first so the test can see that setting a voice stops it.
    PlayButton(*l.window)->trigger();
    ASSERT_FALSE(l.f.m.player.Stopped);
    ASSERT_TRUE(PlayButton(*l.window)->isChecked());
    // Cleared so the checks below count only the commands the voice set sends.
    l.f.player.commands.clear();

    // Clicking the centre of the first row's rectangle selects it as a user would, which sets the
    // voice choice.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(first).center());
    EXPECT_EQ(choice->currentIndex(), 1) << "the assigned voice is preselected";
    choice->setCurrentIndex(2);
    // Index 2 is Warm Strings, code 000113049; its last three digits, 049, make the expected
    // program byte 49 at the first program offset.
    view->findChild<QPushButton*>("cmdVoiceSet")->click();

    EXPECT_TRUE(l.f.m.player.Stopped);
    EXPECT_FALSE(PlayButton(*l.window)->isChecked());
    ASSERT_GE(l.f.player.commands.size(), 4u);
    // The transport must get stop first and open last, four commands or more in all, and the play
    // button's check follows Stopped.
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
    // cmdClose unloads the search but leaves the view registered and hidden.
    EXPECT_EQ(l.window->Registry().Find("frmSearch"), nullptr);
    EXPECT_EQ(l.window->Registry().Find("frmVoiceView"), view) << "Close only hides the view";
}

TEST(VoiceWindowsReach, TheFixesItemOpensTheReportAndProcessingClosesIt) {
    Loaded l;
    Trigger(*l.window, "mnuFixes");
    QWidget* report = l.window->Registry().Find("frmFixes");
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    // Unloading the view forms removes the corrections report while the voice view stays in the
    // registry.
    l.window->Registry().UnloadViewForms();
    EXPECT_EQ(l.window->Registry().Find("frmFixes"), nullptr);
    EXPECT_NE(l.window->Registry().Find("frmVoiceView"), nullptr);
}

using Rows = std::vector<std::vector<std::string>>;

// The texts the list shows, row by row, in the order shown.
Rows ShownRows(const QTreeWidget& list) {
    Rows rows;
    // Every column of every row is read, so two results compare equal only when all cell texts and
    // the row order agree.
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        std::vector<std::string> cells;
        for (int c = 0; c < list.columnCount(); ++c) cells.push_back(list.topLevelItem(i)->text(c).toStdString());
        rows.push_back(cells);
    }
    return rows;
}

void Grab(QWidget& window, const char* file) {
    // Pending events run first so the grab shows the current layout; the PNG is saved under a path
    // relative to the working directory.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QString::fromLatin1(file), "PNG")) << file;
}

// Two real songs in the play list, the first loaded as "Next" loads it,
// with the shipped voice lists in the program folder and TYROS2 chosen.
class RealSongsLoaded : public ::testing::Test {
protected:
    // Skips when fewer than two real songs exist. Otherwise it copies the test data over the
    // fixture folder, points KANTIBO_HOME there, loads the window with TYROS2 chosen, puts both
    // songs in the play list and loads the first with Next.
    void SetUp() override {
        songs = RealSongs();
        if (songs.size() < 2) GTEST_SKIP() << "planetblupi-music-midi is not installed";
        const char* data = std::getenv("KANTIBO_TEST_DATA");
        ASSERT_NE(data, nullptr);
        std::filesystem::copy(data, f.folder.path(),
                              std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        // The conversion of the format-1 songs writes beside the program's
        // data: a folder of this test's own, not one that other test
        // programs running at once share.
        ::setenv("KANTIBO_HOME", f.folder.path().c_str(), 1);
        f.KeepQtSettingsHere();
        f.m.player.Stopped = true;
        window = f.LoadedWindow();
        auto* models = window->findChild<QComboBox*>("cboInst");
        // findText gives -1 when no model has that text, which the assert rejects before it is
        // used as an index.
        const int tyros2 = models->findText("TYROS2");
        ASSERT_GE(tyros2, 0);
        models->setCurrentIndex(tyros2);
        emit models->activated(tyros2);
        // The two songs are written with the numbers 1 and 2, songs[0] first.
        for (int i = 0; i < 2; ++i) WriteListView(f.m, window->Context(), songs[static_cast<size_t>(i)], i + 1, true);
        PlayBarAction(f.m, window->Context(), "Next");
        // Next must have loaded the first song; the messages are printed if not, then cleared so
        // each test checks only its own.
        ASSERT_EQ(f.m.file.LoadedFile, songs[0]) << testing::PrintToString(f.messages.messages);
        f.messages.messages.clear();
    }

    // Removes the variable SetUp set so it does not reach later tests in this process.
    void TearDown() override { ::unsetenv("KANTIBO_HOME"); }

    QWidget* OpenVoiceView() {
        Trigger(*window, "mnuVoices");
        QWidget* view = window->Registry().Find("frmVoiceView");
        EXPECT_NE(view, nullptr);
        return view;
    }
    // Chooses, for the list's first row, a catalogue voice other than the
    // one it has, and sets it with Set Single; the row's new text.
    QString SetAnotherVoiceOnTheFirstRow(QWidget& view) {
        auto* list = view.findChild<QTreeWidget*>("ListView1");
        QTreeWidgetItem* first = list->topLevelItem(0);
        if (!first) return {};
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(first).center());
        auto* choice = view.findChild<QComboBox*>("cboVoice");
        // Picks index 2 when the row's voice is at index 1, else 1: index 1 gives 2, index 0 or 3
        // gives 1. No row, or too few entries, gives an empty string.
        const int other = choice->currentIndex() == 1 ? 2 : 1;
        if (choice->count() <= other) return {};
        choice->setCurrentIndex(other);
        view.findChild<QPushButton*>("cmdVoiceSet")->click();
        return first->text(4);
    }

    MainWindowFixture f;
    std::vector<std::string> songs;
    std::unique_ptr<frmKantibo> window;
    TempFolder out;
};

TEST_F(RealSongsLoaded, AfterABatchRunTheOpenVoiceViewShowsTheLoadedSongAndSetsItsVoices) {
    QWidget* view = OpenVoiceView();
    ASSERT_NE(view, nullptr);
    auto* list = view->findChild<QTreeWidget*>("ListView1");
    auto* key = view->findChild<QLabel*>("lblOrigKey");
    const Rows loaded = ShownRows(*list);
    const QString loadedKey = key->text();
    ASSERT_GE(loaded.size(), 2u);

    // The second song only, so the rows would be another file's if any.
    f.m.options.BatchFolder = out.path();
    // Only the second entry is ticked, and optChecked below restricts the batch to ticked entries.
    window->playList().SetChecked(1, true);
    PlayListAction(f.m, window->Context(), "Batch");
    QWidget* batch = window->Registry().Find(kBatchWindowName);
    ASSERT_NE(batch, nullptr);
    batch->findChild<QRadioButton*>("optChecked")->setChecked(true);
    batch->findChild<QPushButton*>("cmdProcess")->click();
    // WaitUntil polls until the batch window leaves the registry; the assert after it catches a
    // wait that ran out.
    WaitUntil([&] { return window->Registry().Find(kBatchWindowName) == nullptr; });
    ASSERT_EQ(window->Registry().Find(kBatchWindowName), nullptr);
    // Output for the second song and none for the first shows that only the ticked entry was
    // processed.
    ASSERT_TRUE(std::filesystem::exists(out.file(std::filesystem::path(songs[1]).filename())));
    ASSERT_FALSE(std::filesystem::exists(out.file(std::filesystem::path(songs[0]).filename())));

    // The open view must still show the loaded song's rows and key, not the batch song's.
    ASSERT_EQ(ShownRows(*list), loaded);
    EXPECT_EQ(key->text(), loadedKey);
    Grab(*view, "frmVoiceView_after_batch.png");

    // Set Single acts on the loaded song's program change.
    const QString before = list->topLevelItem(0)->text(4);
    const QString set = SetAnotherVoiceOnTheFirstRow(*view);
    ASSERT_FALSE(set.isEmpty());
    EXPECT_NE(set, before);
    // Takes the three digits seven places after the bracket: "Warm Strings [000113049]" has its
    // bracket at 13, so characters 20 to 22, "049", give 49.
    const int program = set.mid(set.indexOf('[') + 7, 3).toInt();
    EXPECT_EQ(f.m.image.FileImage.at(f.m.voice.ProgramOffsets[0]), program);
    EXPECT_TRUE(f.messages.messages.empty()) << f.messages.messages.front();
}

TEST_F(RealSongsLoaded, ClosingTheVoiceViewByItsCloseBoxClosesTheSearch) {
    QWidget* view = OpenVoiceView();
    ASSERT_NE(view, nullptr);
    view->findChild<QPushButton*>("cmdFind")->click();
    QWidget* search = window->Registry().Find("frmSearch");
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->isVisible());

    // What the close box sends.
    ASSERT_TRUE(view->close());
    WaitUntil([&] { return window->Registry().Find("frmVoiceView") == nullptr; });
    ASSERT_EQ(window->Registry().Find("frmVoiceView"), nullptr);
    EXPECT_EQ(window->Registry().Find("frmSearch"), nullptr);

    // A new view's search finds in that view's voice choice.
    view = OpenVoiceView();
    ASSERT_NE(view, nullptr);
    view->findChild<QPushButton*>("cmdFind")->click();
    search = window->Registry().Find("frmSearch");
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    auto* choice = view->findChild<QComboBox*>("cboVoice");
    ASSERT_GT(choice->count(), 2);
    // Index -1 clears the choice, so any voice chosen afterwards can only come from the search.
    choice->setCurrentIndex(-1);
    search->findChild<QLineEdit*>("txtFind")->setText("strings");
    search->findChild<QPushButton*>("cmdFind")->click();
    EXPECT_EQ(search->findChild<QLabel*>("lblStatus")->text(), "Item found");
    ASSERT_GE(choice->currentIndex(), 1);
    EXPECT_TRUE(choice->currentText().contains("strings", Qt::CaseInsensitive)) << choice->currentText().toStdString();
    Grab(*search, "frmSearch_in_a_new_view.png");
    Grab(*view, "frmVoiceView_found_by_search.png");
    EXPECT_TRUE(f.messages.messages.empty()) << f.messages.messages.front();
}

// Undo in the volume view puts the loaded voices back: the voice view's
// rows and the volume view's channel labels read as before the edit, text
// for text.
TEST_F(RealSongsLoaded, UndoInTheVolumeViewRestoresTheVoiceRowsTextForText) {
    QWidget* view = OpenVoiceView();
    ASSERT_NE(view, nullptr);
    Trigger(*window, "mnuVolume");
    QWidget* volume = window->Registry().Find("frmVolume");
    ASSERT_NE(volume, nullptr);
    auto* list = view->findChild<QTreeWidget*>("ListView1");
    // Reads the sixteen channel labels Label1_0 to Label1_15 of the volume view afresh on each
    // call.
    const auto labels = [volume] {
        std::vector<std::string> texts;
        for (int channel = 0; channel < 16; ++channel)
            texts.push_back(volume->findChild<QLabel*>(QString("Label1_%1").arg(channel))->text().toStdString());
        return texts;
    };
    const Rows loaded = ShownRows(*list);
    const std::vector<std::string> loadedLabels = labels();
    ASSERT_FALSE(loaded.empty());
    // The first row's voice column holds four spaces before a bracket, a layout the restored rows
    // must match text for text.
    ASSERT_NE(loaded[0][4].find("    ["), std::string::npos) << loaded[0][4];
    Grab(*volume, "frmVolume_loaded.png");

    ASSERT_FALSE(SetAnotherVoiceOnTheFirstRow(*view).isEmpty());
    // The edit must change the rows, or the check after Undo could pass without Undo doing
    // anything.
    ASSERT_NE(ShownRows(*list), loaded);
    volume->findChild<QPushButton*>("cmdUndo")->click();

    EXPECT_EQ(ShownRows(*list), loaded);
    EXPECT_EQ(labels(), loadedLabels);
    Grab(*view, "frmVoiceView_after_undo.png");
    Grab(*volume, "frmVolume_after_undo.png");
    EXPECT_TRUE(f.messages.messages.empty()) << f.messages.messages.front();
}

}  // namespace
}  // namespace kantibo
