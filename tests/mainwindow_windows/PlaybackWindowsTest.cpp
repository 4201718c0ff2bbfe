// The batch dialog and the pad window as the main window opens them, with
// real files; each is grabbed to a PNG in the build tree.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTreeWidget>
#include <filesystem>

#include "MainWindowFixture.h"
#include "foundation/FileIo.h"
#include "playback/BatchRun.h"
#include "playback/Dispatchers.h"
#include "playback/windows/BatchDialog.h"
#include "playback/windows/PadWindow.h"
#include "support/MidiImageBuilder.h"

namespace kantibo::test {
namespace {

// Four pads, one note each, pad k on channel k.
Bytes Pads() {
    // Four notes start together at tick 0 with velocities 100, 90, 80 and 70 on channels 0 to 3.
    // All of them stop 480 ticks later, because every note-off after the first has a delta of 0.
    return MidiImageBuilder(480)
        .track({NoteOn(0, 0, 60, 100), NoteOn(0, 1, 62, 90), NoteOn(0, 2, 64, 80), NoteOn(0, 3, 65, 70),
                NoteOff(480, 0, 60), NoteOff(0, 1, 62), NoteOff(0, 2, 64), NoteOff(0, 3, 65), EndOfTrack()})
        .build();
}

// The width check catches a window that rendered as nothing. The name is relative, so the PNG is
// written into the working directory of the test run.
void SaveGrab(QWidget& window, const char* file) {
    const QPixmap picture = window.grab();
    EXPECT_GT(picture.width(), 100);
    EXPECT_TRUE(picture.save(QString::fromLatin1(file), "PNG"));
}

// Each test builds a fresh fixture and window. Native user-scope QSettings point into the
// fixture's own folder, so options a test stores do not reach other tests.
class PlaybackWindows : public ::testing::Test {
protected:
    // The settings path is set before LoadedWindow, so the window reads and writes its settings
    // under the fixture folder. The player is marked stopped before the window is built.
    PlaybackWindows() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(fixture.folder.file("config")));
        fixture.m.player.Stopped = true;
        window = fixture.LoadedWindow();
    }

    CommandContext& ctx() { return window->Context(); }
    // Appends a one-bar song at position Count()+1, which is one-based. With two rows already
    // listed, the new song goes in as 3 and becomes item 2 of the tree.
    std::string AddSong(const std::string& name) {
        const std::string path = WriteBytes(songs.file(name), OneBarSong());
        WriteListView(fixture.m, ctx(), path, static_cast<int>(window->playList().Count()) + 1, true);
        return path;
    }
    // Goes through the play list's "Batch" command, as the key does, then looks the dialog up by
    // name. A null result means the dialog did not load.
    QWidget* OpenBatch() {
        PlayListAction(fixture.m, ctx(), "Batch");
        return window->Registry().Find(kBatchWindowName);
    }
    // A missing child is recorded as a failure carrying its name, and null is returned to the
    // caller.
    template <typename T>
    T* Child(QWidget* parent, const char* name) {
        T* child = parent ? parent->findChild<T*>(name) : nullptr;
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    MainWindowFixture fixture;
    // songs holds the source files and out receives the batch output, so a test can tell originals
    // apart from copies that were written.
    TempFolder songs;
    TempFolder out;
    std::unique_ptr<frmKantibo> window;
};

// The folder is remembered before the dialog opens. The dialog then starts with all rows chosen
// and shows that folder as its output directory.
TEST_F(PlaybackWindows, BatchKeyOpensTheDialogWithTheRememberedFolder) {
    fixture.m.options.BatchFolder = out.path();
    AddSong("Ballad.mid");
    QWidget* batch = OpenBatch();
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->isVisible());
    EXPECT_EQ(batch->windowTitle(), "Batch Process");
    EXPECT_TRUE(Child<QRadioButton>(batch, "optAll")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(batch, "optChecked")->isChecked());
    EXPECT_EQ(Child<QLabel>(batch, "lblOutputDirectory")->text().toStdString(), out.path());
    SaveGrab(*batch, "frmBatch.png");
}

TEST_F(PlaybackWindows, ProcessSavesTheRowsAndUnloadsTheDialog) {
    fixture.m.options.BatchFolder = out.path();
    fixture.m.catalogue.TargetModel = "TYROS";
    AddSong("One.mid");
    AddSong("Two.mid");
    // SetChecked is zero-based, so only Two.mid, the second row, is checked. With "checked"
    // chosen, only Two.mid may reach the output folder.
    window->playList().SetChecked(1, true);
    QWidget* batch = OpenBatch();
    ASSERT_NE(batch, nullptr);
    Child<QRadioButton>(batch, "optChecked")->setChecked(true);
    Child<QPushButton>(batch, "cmdProcess")->click();
    QCoreApplication::processEvents();
    // After the run the dialog must be gone from the registry. The saved row's file-name cell
    // turns bold, and the running flag is cleared.
    EXPECT_EQ(window->Registry().Find(kBatchWindowName), nullptr);
    EXPECT_FALSE(std::filesystem::exists(out.file("One.mid")));
    EXPECT_TRUE(std::filesystem::exists(out.file("Two.mid")));
    EXPECT_TRUE(window->playList().Row(1).SubItem(kSubFileName).bold);
    EXPECT_FALSE(fixture.m.player.BatchRunning);
    // The streamed front() is evaluated only when the expectation fails, and it fails only when
    // the list is non-empty, so front() never reads an empty vector.
    EXPECT_TRUE(fixture.messages.messages.empty()) << fixture.messages.messages.front();
}

// The songs' own folder is refused like a root before anything is written:
// their originals would be replaced. The dialog stays for another choice.
TEST_F(PlaybackWindows, ProcessRefusesARootAMissingFolderAndTheSongsOwnFolder) {
    // Each case sets the folder, clears the messages and reopens the dialog. It then expects
    // exactly that one message, with the dialog still registered afterwards.
    const std::string song = AddSong("One.mid");
    const std::pair<std::string, std::string> cases[] = {
        {"/", "Pick some other folder besides the root folder"},
        {"", "Please select an output folder"},
        {songs.path(), kOutputFolderHoldsSources},
    };
    for (const auto& [folder, message] : cases) {
        fixture.m.options.BatchFolder = folder;
        fixture.messages.messages.clear();
        QWidget* batch = OpenBatch();
        ASSERT_NE(batch, nullptr);
        Child<QPushButton>(batch, "cmdProcess")->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(fixture.messages.messages, std::vector<std::string>{message});
        EXPECT_NE(window->Registry().Find(kBatchWindowName), nullptr);
    }
    // After all three refusals the songs folder still holds one entry, byte for byte as written.
    // So even the songs' own folder received nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(songs.path()), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(ReadWholeFile(song), OneBarSong());
}

// The run leaves the volume label on the loaded file, and a row it could
// not save tells why in its tool tip.
TEST_F(PlaybackWindows, AfterProcessTheVolumeLabelIsTheLoadedFilesAndRedRowsTellWhy) {
    fixture.m.catalogue.TargetModel = "TYROS";
    const std::string loud = WriteBytes(songs.file("Loud.mid"), MidiImageBuilder(480)
                                                                    .track({Controller(0, 0, 7, 120), NoteOn(0, 0, 60, 100),
                                                                            NoteOff(480, 0, 60), EndOfTrack()})
                                                                    .build());
    // Loud.mid sets controller 7 on channel 0 to 120 and goes in as row 1.
    WriteListView(fixture.m, ctx(), loud, 1, true);
    // "Next" loads row 1, which sets the label to " Vol 120= Hi". The text is kept so the batch
    // can be shown not to leave another song's rating there.
    PlayBarAction(fixture.m, ctx(), "Next");
    auto* volume = window->findChild<QLabel*>("laVolStatus");
    ASSERT_NE(volume, nullptr);
    const QString loadedRating = volume->text();
    ASSERT_EQ(loadedRating.toStdString(), " Vol 120= Hi");
    AddSong("Quiet.mid");  // volume 100 by default
    // Bytes the batch cannot process, placed as row 3.
    const std::string broken = WriteBytes(songs.file("Broken.mid"), {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 2});
    WriteListView(fixture.m, ctx(), broken, 3, true);

    fixture.m.options.BatchFolder = out.path();
    fixture.messages.messages.clear();
    QWidget* batch = OpenBatch();
    ASSERT_NE(batch, nullptr);
    Child<QPushButton>(batch, "cmdProcess")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Registry().Find(kBatchWindowName), nullptr);
    EXPECT_TRUE(std::filesystem::exists(out.file("Quiet.mid")));
    EXPECT_FALSE(std::filesystem::exists(out.file("Broken.mid")));
    // The label still shows the loaded file's rating, even though Quiet.mid, at volume 100, was
    // processed after it.
    EXPECT_EQ(volume->text(), loadedRating);
    auto* list = window->findChild<QTreeWidget*>("ListView1");
    ASSERT_NE(list, nullptr);
    // Tree items are zero-based: item 2 is Broken.mid and item 1 is Quiet.mid. The failed row's
    // tool tip gives the reason, and the saved row's tool tip gives where it went.
    EXPECT_EQ(list->topLevelItem(2)->toolTip(kSubFileName).toStdString(), "The program could not process this file");
    EXPECT_EQ(list->topLevelItem(1)->toolTip(kSubFileName).toStdString(), "Saved as " + out.file("Quiet.mid"));
    // The run raises exactly one message, and that message names Broken.mid with the same reason.
    ASSERT_EQ(fixture.messages.messages.size(), 1u);
    EXPECT_NE(fixture.messages.messages[0].find("Broken.mid: The program could not process this file"), std::string::npos);
}

TEST_F(PlaybackWindows, MakeFolderCreatesAndChoosesIt) {
    AddSong("One.mid");
    // The dialog is cast to frmBatch because SetInputBox, which replaces the prompt for a folder
    // name, belongs to that class.
    auto* batch = dynamic_cast<frmBatch*>(OpenBatch());
    ASSERT_NE(batch, nullptr);
    const std::string made = out.file("new/deeper");
    std::string askedDefault;
    // The callback records the default text offered and answers with a path two levels below out.
    // The click must create both levels.
    batch->SetInputBox([&](const std::string&, const std::string&, const std::string& defaultText) {
        askedDefault = defaultText;
        return std::optional<std::string>(made);
    });
    Child<QPushButton>(batch, "cmdMakeFolder")->click();
    EXPECT_TRUE(std::filesystem::is_directory(made));
    EXPECT_EQ(fixture.m.options.BatchFolder, made);
    EXPECT_EQ(Child<QLabel>(batch, "lblOutputDirectory")->text().toStdString(), made);
    // Creating the folder raises one message, naming the path made.
    ASSERT_EQ(fixture.messages.messages.size(), 1u);
    EXPECT_EQ(fixture.messages.messages[0], "Created folder " + made);

    // Cancel keeps the folder made and unloads the dialog.
    Child<QPushButton>(batch, "CmdCancel")->click();
    // Pending events are run so the unload started by the click is handled before the registry is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Registry().Find(kBatchWindowName), nullptr);
    EXPECT_EQ(fixture.m.options.BatchFolder, made);
}

// Puts a pad file straight into the module state before Play. Current and loaded file, the pad
// flag and the file image are all set, and Play then opens the pad window, which is looked up by
// name.
class PadWindow : public PlaybackWindows {
protected:
    QWidget* PlayPadFile(const Bytes& bytes) {
        KantiboModule1& m = fixture.m;
        m.file.CurrentFile = m.file.LoadedFile = WriteBytes(songs.file("Pads.pad"), bytes);
        m.file.IsPad = true;
        m.image.FileImage = ByteImage(bytes);
        PlayBarAction(m, ctx(), "Play");
        return window->Registry().Find(kPadWindowName);
    }
};

// Pad 2, which is channel 1, is chosen. In the expected Pad.tmp, channel 1 keeps velocity 90 while
// note-ons on channels 0, 2 and 3 drop to 0, with timing and note-offs unchanged. The player is
// handed that file and sent "play".
TEST_F(PadWindow, PlayOnAPadFileShowsItAndThePadIsHeardAlone) {
    QWidget* pad = PlayPadFile(Pads());
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->windowTitle(), "Select Pad and Play");
    Child<QRadioButton>(pad, "optPad2")->setChecked(true);
    SaveGrab(*pad, "frmPad.png");
    Child<QPushButton>(pad, "cmdPlay")->click();

    const std::string padTmp = fixture.folder.file("Pad.tmp");
    const Bytes expected = MidiImageBuilder(480)
                               .track({NoteOn(0, 0, 60, 0), NoteOn(0, 1, 62, 90), NoteOn(0, 2, 64, 0),
                                       NoteOn(0, 3, 65, 0), NoteOff(480, 0, 60), NoteOff(0, 1, 62),
                                       NoteOff(0, 2, 64), NoteOff(0, 3, 65), EndOfTrack()})
                               .build();
    EXPECT_EQ(ReadWholeFile(padTmp), expected);
    EXPECT_EQ(fixture.player.fileName, padTmp);
    EXPECT_EQ(fixture.player.commands.back(), "play");
    // The pad options stay enabled after a play, so another pad can be chosen.
    EXPECT_TRUE(Child<QRadioButton>(pad, "optPad1")->isEnabled());
}

TEST_F(PadWindow, DamagedPadIsReportedAndTheProgramGoesOn) {
    Bytes damaged = Pads();
    // Cut to 30 bytes, a size that stops partway through the pad file.
    damaged.resize(30);
    QWidget* pad = PlayPadFile(damaged);
    ASSERT_NE(pad, nullptr);
    Child<QRadioButton>(pad, "optPad1")->setChecked(true);
    Child<QPushButton>(pad, "cmdPlay")->click();
    ASSERT_EQ(fixture.messages.messages.size(), 1u);
    // The failure is reported once, as a message naming playSingleSection. The pad window stays
    // shown and its options stay enabled.
    EXPECT_NE(fixture.messages.messages[0].find("playSingleSection"), std::string::npos);
    EXPECT_TRUE(Child<QRadioButton>(pad, "optPad1")->isEnabled());
    EXPECT_TRUE(pad->isVisible());
}

}  // namespace
}  // namespace kantibo::test
