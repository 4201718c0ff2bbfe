// Save As of a song whose name, or its folder's, is no UTF-8 (as an old disk
// or archive holds it), through the main window's own save dialog taken as
// it comes: the save reaches the song's file itself after asking before
// replacing it, and the loaded file stays the play list's row.

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "MainWindowFixture.h"
#include "core/Mailbox.h"
#include "mainwindow/PlayListInteraction.h"
#include "playback/PlayList.h"
#include "support/MidiImageBuilder.h"
#include "support/ModalBoxWatcher.h"
#include "support/DialogClimb.h"

namespace kantibo::test {
namespace {

std::string ContentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Accepts the file dialog as it comes up, the proposal unchanged.
class TakeTheProposal : public QObject {
public:
    TakeTheProposal() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            timer_.stop();
            seen = true;
            static_cast<QDialog*>(dialog)->accept();  // the file dialog keeps its own protected
        });
        timer_.start(10);
    }
    bool seen = false;

private:
    QTimer timer_;
};

// Goes `steps` folders up from the one shown, as a user does (each step
// once the dialog shows where it went), types a name there and accepts.
class TypeANameFoldersAbove : public QObject {
public:
    TypeANameFoldersAbove(int steps, QString name) : steps_(steps), name_(std::move(name)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            timer_.stop();
            shownFolder = dialog->directory().absolutePath();
            ClimbFileDialog(*dialog, steps_);
            endedIn = dialog->directory().absolutePath();
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name_);
            static_cast<QDialog*>(dialog)->accept();
        });
        timer_.start(10);
    }
    QString shownFolder;
    QString endedIn;

private:
    int steps_;
    QString name_;
    QTimer timer_;
};

bool AnyNameHoldsAReplacementCharacter(const std::string& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find("\xEF\xBF\xBD") != std::string::npos) return true;
    return false;
}

TEST(SaveAsOfANameThatIsNoUtf8, SavesTheSongItselfAfterAskingAndKeepsItLoaded) {
    struct Case {
        const char* folder;  // inside the songs' folder; "" for that folder itself
        const char* name;
    };
    const Case cases[] = {{"", "caf\xE9.mid"}, {"d\xE9j\xE0", "samba\xFF.mid"}};
    for (const Case& c : cases) {
        MainWindowFixture fixture;
        std::unique_ptr<frmKantibo> window = fixture.IdleWindow();
        window->show();
        TempFolder songs;
        const std::string folder = *c.folder ? songs.file(c.folder) : songs.path();
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + c.name;
        WriteBytes(path, OneBarSong());
        ASSERT_TRUE(HandOffToMailbox(fixture.folder.path(), path)) << c.name;
        window->Timer2_Timer();
        PlayListRowClicked(fixture.m, window->Context(), 0);
        ASSERT_EQ(fixture.m.file.LoadedFile, path) << c.name;
        // Changed on disk since it was loaded, so the save shows in its bytes.
        WriteBytes(path, {'s', 't', 'a', 'l', 'e'});

        TakeTheProposal dialog;
        ModalBoxWatcher replace(&ModalBoxWatcher::Accept);
        window->menuBar()->findChild<QAction*>("mnuSaveAs")->trigger();

        EXPECT_TRUE(dialog.seen) << c.name;
        EXPECT_EQ(replace.Seen().text.toStdString(), "This will replace existing file") << c.name;
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{c.name}) << "one file, the song's own";
        const std::string saved = ContentOf(path);
        EXPECT_TRUE(saved.starts_with("MThd")) << c.name;
        EXPECT_NE(saved.find("\x90\x3C\x64"), std::string::npos) << c.name << ": the song's note";
        EXPECT_EQ(window->findChild<QLabel*>("lblStatus")->text(), QString::fromUtf8(c.name) + " saved! ");
        EXPECT_EQ(fixture.m.file.LoadedFile, path) << c.name;
        EXPECT_EQ(fixture.m.file.CurrentFile, path) << c.name;
        ASSERT_EQ(window->playList().Count(), 1u) << c.name;
        EXPECT_EQ(window->playList().Row(0).Path(), path) << c.name;
        EXPECT_TRUE(fixture.messages.messages.empty()) << fixture.messages.messages.front();
        window->close();
    }
}

// The song's folder is shown through a link in a temporary folder; each
// step up from it in the dialog is the real folder as far above the song's.
// A name typed there is saved there, the next dialog starts there, and its
// proposal saves there too: nothing lands in a temporary folder or under a
// name the dialog made up.
TEST(SaveAsOfANameThatIsNoUtf8, ANameTypedFoldersAboveLandsInTheRealFolderAsFarUp) {
    const struct {
        int steps;
        const char* landsIn;  // under the songs' folder
    } cases[] = {{1, "a/b/c"}, {2, "a/b"}, {3, "a"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + " steps up");
        MainWindowFixture fixture;
        std::unique_ptr<frmKantibo> window = fixture.IdleWindow();
        window->show();
        TempFolder songs;
        const std::string folder = songs.file("a/b/c/d\xE9j\xE0");
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/samba\xFF.mid";
        WriteBytes(path, OneBarSong());
        ASSERT_TRUE(HandOffToMailbox(fixture.folder.path(), path));
        window->Timer2_Timer();
        PlayListRowClicked(fixture.m, window->Context(), 0);
        ASSERT_EQ(fixture.m.file.LoadedFile, path);
        const std::string original = ContentOf(path);
        const std::string landsIn = songs.file(c.landsIn);
        const std::vector<std::string> namesBefore = NamesIn(landsIn);
        const std::string inTheTemporaryFolder = std::filesystem::temp_directory_path() / "samba.mid";
        const std::string temporaryBefore = ContentOf(inTheTemporaryFolder);

        {
            TypeANameFoldersAbove dialog(c.steps, "samba.mid");
            window->menuBar()->findChild<QAction*>("mnuSaveAs")->trigger();
            ASSERT_FALSE(dialog.shownFolder.isEmpty());
            EXPECT_FALSE(dialog.shownFolder.startsWith(QString::fromStdString(songs.path())))
                << "the folder is shown through a link: " << dialog.shownFolder.toStdString();
            EXPECT_EQ(dialog.endedIn.toStdString(), landsIn) << "the dialog shows the real folder";
        }
        const std::string typed = landsIn + "/samba.mid";
        EXPECT_TRUE(ContentOf(typed).starts_with("MThd")) << "saved in the real folder";
        EXPECT_EQ(ContentOf(inTheTemporaryFolder), temporaryBefore) << "nothing saved in the temporary folder";
        EXPECT_EQ(ContentOf(path), original);
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"samba\xFF.mid"});
        EXPECT_EQ(fixture.m.file.SaveFolder, landsIn + "/");
        EXPECT_EQ(window->findChild<QLabel*>("lblStatus")->text(), "samba.mid saved! ");

        {
            TakeTheProposal dialog;
            ModalBoxWatcher replace(&ModalBoxWatcher::Accept);
            WriteBytes(typed, {'s', 't', 'a', 'l', 'e'});
            window->menuBar()->findChild<QAction*>("mnuSaveAs")->trigger();
            EXPECT_TRUE(dialog.seen);
            EXPECT_EQ(replace.Seen().text.toStdString(), "This will replace existing file");
        }
        EXPECT_TRUE(ContentOf(typed).starts_with("MThd")) << "the proposal saved over the file it named";
        std::vector<std::string> namesAfter = namesBefore;
        namesAfter.push_back("samba.mid");
        std::sort(namesAfter.begin(), namesAfter.end());
        EXPECT_EQ(NamesIn(landsIn), namesAfter);
        EXPECT_FALSE(AnyNameHoldsAReplacementCharacter(songs.path()));
        EXPECT_EQ(fixture.m.file.SaveFolder, landsIn + "/");
        EXPECT_TRUE(fixture.messages.messages.empty()) << fixture.messages.messages.front();
        window->close();
    }
}

}  // namespace
}  // namespace kantibo::test
