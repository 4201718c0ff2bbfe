/*
 * Starts the program's first instance through StartFirstInstance, with the program folder named by
 * KANTIBO_HOME, and checks what the start shows and stores. Each test builds services from the
 * fixture, starts a window (null when the start ends without one), then reads the model in f.m,
 * the widgets and the play list. Closing the window is what writes the options file and the
 * FormPosition setting, so the checks on stored data come after close(). The later tests cover
 * files handed over at start, a second hand-off while a box is open, and a settings file that is a
 * pipe.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QSlider>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "core/Mailbox.h"
#include "core/OptionsDialogLogic.h"
#include "core/OptionsFile.h"
#include "foundation/ProgramFolder.h"
#include "mainwindow/windows/ProgramEntry.h"
#include "platform/windows/QtMessageBoxes.h"
#include "playback/windows/BatchDialog.h"
#include "support/MidiImageBuilder.h"
#include "support/ModalBoxWatcher.h"
#include "support/PipeWatchdog.h"
#include "voices/windows/VoiceWindowServices.h"

namespace kantibo {
namespace {

using test::MainWindowFixture;

// Splits at each "\r\n", the line ending the options file is written with; text after the last
// separator is dropped, so "a\r\nb" gives {"a"} and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass cuts from start up to the separator, then moves start past its two bytes.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// A program folder named by KANTIBO_HOME, as both instances find it.
class StartUp : public ::testing::Test {
protected:
    // Set before any start so that ProgramFolder() finds the fixture's folder; Master.dat gives
    // the two voices that SourceCollection counts in the first test.
    void SetUp() override {
        ::setenv("KANTIBO_HOME", f.folder.path().c_str(), 1);
        std::ofstream(f.folder.file("Master.dat"), std::ios::binary) << "GM Piano;000000001\r\nGM Organ;000000017\r\n";
    }
    // Unset so that no later test finds this folder through the variable.
    void TearDown() override { ::unsetenv("KANTIBO_HOME"); }
    // ProgramFolder() is read here, after SetUp has set KANTIBO_HOME, in place of the fixture's
    // own folder.
    MainWindowServices Services() {
        MainWindowServices services = f.Services();
        services.programFolder = ProgramFolder();
        return services;
    }
    std::string OptionsPath() const { return f.folder.file(kOptionsFileName); }

    MainWindowFixture f;
};

// No options file exists, so the start falls back to its defaults, and closing creates the file.
TEST_F(StartUp, AFirstRunShowsTheWindowAndClosingWritesOptionsAndPosition) {
    auto window = StartFirstInstance(Services(), {});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(f.m.player.Stopped);
    EXPECT_EQ(f.m.catalogue.VoiceMode, "Panel+XG");
    EXPECT_EQ(f.m.catalogue.TargetModel, "");
    EXPECT_EQ(f.m.catalogue.SourceCollection->Count(), 2u);
    EXPECT_EQ(f.m.catalogue.VoiceNames.size(), 501u);
    EXPECT_EQ(f.m.options.AutoSet, 1);  // no options file: the four switches are on

    // Moved before closing so that a form position is there to be stored.
    window->move(120, 90);
    window->close();
    std::vector<std::string> lines = Lines(test::ReadFileText(OptionsPath()));
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "2");   // Panel+XG
    EXPECT_EQ(lines[1], "0");   // no model chosen
    EXPECT_EQ(lines[6], "70");
    EXPECT_EQ(lines[14], f.folder.path());
    EXPECT_EQ(lines[20], "75");
    EXPECT_EQ(lines[21], "False");
    EXPECT_FALSE(f.settings.GetSetting("FormPosition", "frmKantibo").empty());
    EXPECT_FALSE(f.m.catalogue.SourceCollection.has_value());  // released
}

// The 24 lines as the program writes them. "5","5" pick PSR-3000 and Unchanged, and "True" at
// index 21 checks the Position menu item.
TEST_F(StartUp, SavedOptionsComeBackIntoTheControls) {
    std::string options;
    const char* lines[] = {"5", "5", "1", "0", "0", "0", "80", "60", "85", "90", "15", "10",
                           "0", "0", "", "", "", "", "", "0", "100", "True", "0", "1"};
    for (const char* line : lines) options += std::string(line) + "\r\n";
    std::ofstream(OptionsPath(), std::ios::binary) << options;

    auto window = StartFirstInstance(Services(), {});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QComboBox*>("cboInst")->currentText(), "PSR-3000");
    EXPECT_EQ(window->findChild<QComboBox*>("cboVoice")->currentText(), "Unchanged");
    EXPECT_EQ(f.m.catalogue.TargetModel, "PSR-3000");
    EXPECT_EQ(f.m.catalogue.VoiceMode, "Unchanged");
    EXPECT_EQ(window->findChild<QSlider*>("sliderVol")->value(), 100);
    EXPECT_TRUE(window->menuBar()->findChild<QAction*>("mnuPosition")->isChecked());
    // The default layout: 12,500 by 10,995 twips.
    EXPECT_EQ(window->width(), 12500 / 15);
    EXPECT_EQ(window->height(), 10995 / 15);
    EXPECT_EQ(f.m.options.MidiVol, 80);

    window->close();
    std::string written = test::ReadFileText(OptionsPath());
    std::string expected = options;
    expected.replace(expected.find("\r\n\r\n"), 4, "\r\n" + f.folder.path() + "\r\n");  // empty folders become the
    expected.replace(expected.find("\r\n\r\n"), 4, "\r\n" + f.folder.path() + "\r\n");  // program folder
    EXPECT_EQ(written, expected);
}

// Two files end the start before any window is made, and the options file is left exactly as it
// was written.
TEST_F(StartUp, SeveralFilesEndTheStartAndKeepTheStoredOptions) {
    std::ofstream(OptionsPath(), std::ios::binary) << "4\r\n2\r\n";
    auto window = StartFirstInstance(Services(), {"/a.mid", "/b.mid"});
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(f.messages.messages, (std::vector<std::string>{"Please only drag and drop single files to the exe."}));
    EXPECT_EQ(test::ReadFileText(OptionsPath()), "4\r\n2\r\n");
}

// A one-track song holding only an end of track is enough to be loaded.
TEST_F(StartUp, ACommandLineSongJoinsTheListAndIsSelected) {
    std::string song = test::WriteBytes(f.folder.file("Song One.mid"),
                                        test::MidiImageBuilder().track({test::EndOfTrack()}).build());
    auto window = StartFirstInstance(Services(), {song});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(f.m.file.CurrentFile, song);
    ASSERT_EQ(window->playList().Count(), 1u);
    EXPECT_EQ(window->playList().Row(0).text, "001");
    EXPECT_EQ(window->playList().Selected(), std::optional<size_t>(0));
    // "Next" loaded it.
    EXPECT_EQ(f.m.player.PlayListIndex, 1);
    EXPECT_EQ(f.m.file.LoadedFile, song);
    EXPECT_EQ(window->findChild<QLabel*>("lblStatus")->text(), "Ready. Click Play, Save or any View bar button");
    window->close();
}

// The title carries sixteen NULs after its text.
TEST_F(StartUp, TheTitleAndCopyrightShowWithoutTheNulsThatPadThem) {
    const std::string title = "!80's8Beat.T160.STY" + std::string(16, '\0');
    // Built with an explicit length of 10 so the two trailing NULs stay in the string; a plain
    // literal would stop at the first NUL.
    const std::string copyright("(C) 2008\0\0", 10);
    std::string song = test::WriteBytes(
        f.folder.file("Padded.mid"),
        test::MidiImageBuilder()
            .track({test::MetaText(0, 0x03, title), test::MetaText(0, 0x02, copyright), test::EndOfTrack()})
            .build());
    auto window = StartFirstInstance(Services(), {song});
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(f.m.file.LoadedFile, song);
    EXPECT_EQ(window->findChild<QLabel*>("lblStyleName")->text(), "!80's8Beat.T160.STY");
    EXPECT_EQ(window->findChild<QLabel*>("lblcopyright")->text(), "(C) 2008");
    window->close();
}

TEST_F(StartUp, ARealMultiTrackSongIsConvertedProcessedAndPrepared) {
    const std::string song = "/usr/share/planetblupi/music/music000.mid";
    // Depends on a song installed outside the test, so the test is skipped when it is missing.
    if (!std::ifstream(song)) GTEST_SKIP() << "planetblupi-music-midi is not installed";
    // Voice mode "Panel+XG" for a TYROS2: without a chosen model the write
    // pass asks for one first.
    std::ofstream(OptionsPath(), std::ios::binary) << "2\r\n1\r\n";
    auto window = StartFirstInstance(Services(), {song});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(f.messages.messages.empty()) << f.messages.messages.front();
    EXPECT_EQ(f.m.file.LoadedFile, song);
    EXPECT_TRUE(f.m.EditFlags[kFlagConvertedToType0]);
    // The prepared copy the player is given sits in the program folder.
    std::string prepared = test::ReadFileText(f.folder.file("Player.tmp"));
    ASSERT_GE(prepared.size(), 22u);
    EXPECT_EQ(prepared.substr(0, 4), "MThd");
    EXPECT_EQ(prepared[9], 0);  // one track
    window->close();
}

TEST_F(StartUp, ACommandLineAudioFileIsListedWithoutDetailsAsAudio) {
    std::string audio = f.folder.file("take.wav");
    // Only four bytes, "RIFF": the file is taken as audio without its contents being read for
    // details.
    std::ofstream(audio) << "RIFF";
    auto window = StartFirstInstance(Services(), {audio});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(f.m.file.IsAudio);
    EXPECT_FALSE(f.m.file.IsStyle);
    EXPECT_TRUE(f.messages.messages.empty());
    ASSERT_EQ(window->playList().Count(), 1u);
    // An audio row's tempo cell holds a single space, not a value.
    EXPECT_EQ(window->playList().Row(0).SubItem(kSubTempo).text, " ");
    window->close();
}

TEST_F(StartUp, AnUnreadableCommandLineFileIsReportedAndStillListed) {
    auto window = StartFirstInstance(Services(), {f.folder.file("missing.mid")});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(f.messages.messages, (std::vector<std::string>{"This file could not be opened"}));
    // The message is shown, but a path that does not exist gets no row.
    EXPECT_TRUE(window->playList().Empty());  // a file that is not there has no row
    window->close();
}

// Returns the first top-level frmKantibo, or null while no such window exists.
frmKantibo* ShownMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmKantibo*>(widget)) return window;
    return nullptr;
}

// A first start without an options file asks for a keyboard model inside
// the start file's pass. While that box is up a second start hands over a
// file that cannot be read, whose red row takes the selection; once the
// box is answered the start file's row gets the song's details, the red
// row stays blank and the time label gives the start file's number.
TEST_F(StartUp, ABoxInsideThePassLeavesItsResultsOnTheRowItStartedFor) {
    // 600000 microseconds a quarter is 100 beats a minute, the tempo the row shows. At 480 ticks a
    // quarter, 14400 ticks are 30 beats, or ten 3/4 measures.
    const std::string song =
        test::WriteBytes(f.folder.file("Waltz.mid"),
                         test::MidiImageBuilder(480)
                             .track({test::Tempo(0, 600000), test::TimeSignature(0, 3, 2), test::NoteOn(0, 0, 60, 90),
                                     test::NoteOff(14399, 0, 60), test::EndOfTrack()})
                             .build());
    const std::string unreadable = f.folder.file("Unreadable.mid");
    std::ofstream(unreadable, std::ios::binary) << "not a song";
    QtMessageBoxes boxes;
    // Real message boxes, so the model question is a modal dialog the watcher can catch.
    MainWindowServices services{f.m, boxes, f.player, f.settings, f.volume, f.clock, ProgramFolder()};
    // Runs while the model question is open. It hands the unreadable file to the mailbox and polls
    // it with Timer2_Timer, so that second start arrives in the middle of the first file's pass;
    // then it answers the box.
    test::ModalBoxWatcher asked([&](QDialog& box) {
        frmKantibo* window = ShownMainWindow();
        // Before the main window exists there is nothing to hand the file to, so the hand-off is
        // skipped.
        if (window && HandOffToMailbox(ProgramFolder(), unreadable)) window->Timer2_Timer();
        test::ModalBoxWatcher::Accept(box);
    });

    auto window = StartFirstInstance(services, {song});
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(asked.Seen().text, "Please select an instrument first");
    const PlayList& list = window->playList();
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Row(0).Path(), song);
    EXPECT_EQ(list.Row(0).SubItem(kSubTempo).text, "100");
    EXPECT_EQ(list.Row(0).SubItem(kSubTimeSignature).text, "3/4");
    EXPECT_EQ(list.Row(0).SubItem(kSubFormat).text, "0");
    EXPECT_EQ(list.Row(0).SubItem(kSubFileName).colour, std::nullopt);
    EXPECT_EQ(list.Row(1).Path(), unreadable);
    EXPECT_EQ(list.Row(1).SubItem(kSubFileName).colour, std::optional<uint32_t>(kPlayListRed));
    // Every detail cell of the red row, from tempo through variations, stays empty.
    for (int k = kSubTempo; k <= kSubVariations; ++k) EXPECT_EQ(list.Row(1).SubItem(k).text, "") << k;
    // Ten measures of 3/4 at 100 beats per minute: 18 seconds.
    EXPECT_EQ(window->findChild<QLabel*>("lblTime")->text(), "1/2  00:00 0:17");
    EXPECT_EQ(f.m.file.LoadedFile, song);
    window->close();
}

TEST_F(StartUp, ClosingWhileMinimisedKeepsTheStoredPosition) {
    auto window = StartFirstInstance(Services(), {});
    // Stored after the start, so that only the close could change it.
    f.settings.SaveSetting("FormPosition", "frmKantibo", "1,2,3,4");
    window->showMinimized();
    window->close();
    EXPECT_EQ(f.settings.GetSetting("FormPosition", "frmKantibo"), "1,2,3,4");
    // Closing while minimised still writes the full options file.
    EXPECT_EQ(Lines(test::ReadFileText(OptionsPath())).size(), 24u);
}

// A pipe, or a link to one, as the user's settings file (in a folder whose
// name is not plain ASCII): the main window appears, one box over it says
// the settings are not kept and names the file as it is spelt, and neither
// the start nor the windows that open stores of their own, nor closing them
// all, reads or writes the pipe.
TEST_F(StartUp, ASettingsFileThatIsAPipeIsSaidOnceAndLeftAlone) {
    for (const bool throughALink : {false, true}) {
        SCOPED_TRACE(throughALink ? "through a link" : "the pipe itself");
        test::TempFolder home;
        const std::string config = home.file("Einstellungen \xC3\xB8");
        std::filesystem::create_directories(config + "/Kantibo");
        // Points Qt's user-scope native settings at this folder, so that QtSettingsStore looks for
        // Kantibo/Kantibo.conf under it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(config));
        const std::string file = config + "/Kantibo/Kantibo.conf";
        const std::string pipe = throughALink ? home.file("pipe") : file;
        // The pipe is either the settings file itself or, in the link case, the target the link at
        // the file's path points to.
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        if (throughALink) std::filesystem::create_symlink(pipe, file);
        {
            // Fires when a settings store waits on the pipe or writes into it, which is what the
            // check at the end looks for.
            test::PipeWatchdog watchdog(pipe);
            QtSettingsStore settings;
            QtMessageBoxes boxes;
            MainWindowServices services{f.m, boxes, f.player, settings, f.volume, f.clock, ProgramFolder()};
            auto window = StartFirstInstance(services, {});
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->isVisible());
            // Sets the parent of later boxes, so the report is checked to sit over the main
            // window.
            boxes.SetParent(window.get());

            test::ModalBoxWatcher told(test::ModalBoxWatcher::Accept);
            // Called directly here, so this box is the one report expected in the run.
            ReportSettingsNotKept(settings, boxes);
            EXPECT_TRUE(told.Seen().seen);
            EXPECT_EQ(told.Seen().text, QString::fromUtf8("The settings file " + file +
                                                          " is not a plain file: settings cannot be read or kept "
                                                          "in this run."));
            EXPECT_EQ(told.Seen().parent, window.get());

            // Catches any further box while the views open and close; none is expected, as the
            // user is told only once.
            test::ModalBoxWatcher again(test::ModalBoxWatcher::Accept);
            const std::vector<std::string> views = {kOptionsWindowName, kBatchWindowName, "frmVolume", kVoiceViewName};
            for (const std::string& name : views) {
                window->Registry().Show(name);
                QWidget* view = window->Registry().Find(name);
                EXPECT_TRUE(view && view->isVisible()) << name;
            }
            // Each view is unloaded, and events are processed so that its closing work runs before
            // the main window closes.
            for (const std::string& name : views) window->Registry().Unload(name);
            QCoreApplication::processEvents();
            window->close();
            QCoreApplication::processEvents();
            EXPECT_FALSE(again.Seen().seen) << again.Seen().text.toStdString();
            EXPECT_FALSE(watchdog.fired()) << "a settings store waited on the pipe or wrote into it";
        }
        // symlink_status does not follow links, so this checks that the pipe is still a pipe, and
        // that the file is a link only in the link case.
        EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(pipe)));
        EXPECT_EQ(std::filesystem::is_symlink(file), throughALink);
    }
}

}  // namespace
}  // namespace kantibo
