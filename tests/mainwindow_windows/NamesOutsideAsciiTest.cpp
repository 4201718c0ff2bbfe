// File and folder names in Latin with accents, Cyrillic, Japanese and an
// emoji, entered by a hand-off, by Add and by a play list: the play list's
// name and location cells, the file label, the compact player's label, the
// play list label and a message box that quotes a path all read as the
// names were written. Texts inside a song keep their Windows-1252 reading.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "MainWindowFixture.h"
#include "core/Mailbox.h"
#include "mainwindow/PlayListInteraction.h"
#include "mainwindow/windows/frmminiKantibo.h"
#include "platform/windows/QtMessageBoxes.h"
#include "playback/Dispatchers.h"
#include "playback/PlayList.h"
#include "support/FakeFileDialogs.h"
#include "support/MidiImageBuilder.h"
#include "support/ModalBoxWatcher.h"

namespace kantibo::test {
namespace {

struct NamedSong {
    const char* folder;
    const char* name;
};

// UTF-8, as the file system holds them.
const NamedSong kSongs[] = {
    {"w\xC3\xA9\xE5\xA4\x9C", "F\xC3\xBCr Elise \xE2\x80\x93 \xC3\x91\x61nd\xC3\xBA.mid"},
    {"\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0",
     "\xD0\x9F\xD0\xBE\xD0\xB4\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xBE\xD0\xB2\xD0\xBD\xD1\x8B\xD0\xB5.mid"},
    {"\xE6\x9B\xB2", "\xE5\xA4\x9C\xE3\x81\xAE\xE6\x9B\xB2.kar"},
    {"\xF0\x9F\x8E\xB9 keys", "\xF0\x9F\x8E\xB9 Piano.mid"},
};

class OpenDialogs : public FakeFileDialogs {
public:
    std::vector<std::string> ChooseOpenFiles(const std::string&, const std::string&, const std::string&) override {
        return openFiles;
    }
    std::optional<std::string> ChooseOpenFile(const std::string&, const std::string&) override { return openFile; }
    std::vector<std::string> openFiles;
    std::optional<std::string> openFile;
};

// A song whose name, copyright and lyric hold Windows-1252 bytes: "Caf\xE9"
// (é), "\x80 2026" (€) and "\x93Hi\x94" (curly quotes).
Bytes WindowsTextSong() {
    return MidiImageBuilder(480)
        .track({MetaText(0, 3, "Caf\xE9"), MetaText(0, 2, "\x80 2026"), Tempo(0, 500000), TimeSignature(0, 4, 2),
                MetaText(0, 5, "\x93Hi\x94"), NoteOn(0, 0, 60, 100), NoteOff(1920, 0, 60), EndOfTrack()})
        .build();
}

class NamesOutsideAscii : public ::testing::Test {
protected:
    NamesOutsideAscii() {
        fixture.KeepQtSettingsHere();
        fixture.m.player.Stopped = true;
        fixture.m.catalogue.TargetModel = "TYROS";
        MainWindowServices services{fixture.m,      boxes,         fixture.player,       fixture.settings,
                                    fixture.volume, fixture.clock, fixture.folder.path()};
        window = std::make_unique<frmKantibo>(services);
        window->Form_Load({});
        window->Context().dialogs = &dialogs;
        boxes.SetParent(window.get());
        window->show();
        for (const NamedSong& song : kSongs) {
            std::filesystem::create_directories(FolderPath(song));
            WriteBytes(PathOf(song), WindowsTextSong());
        }
    }
    ~NamesOutsideAscii() override { window->close(); }

    std::string FolderPath(const NamedSong& song) { return songs.file(song.folder); }
    std::string PathOf(const NamedSong& song) { return FolderPath(song) + "/" + song.name; }

    QTreeWidget& List() { return *window->findChild<QTreeWidget*>("ListView1"); }
    QString Label(QWidget* parent, const char* name) { return parent->findChild<QLabel*>(name)->text(); }

    // Each row's name and location cells hold the names as written, in the
    // order of kSongs.
    void ExpectRowsShowTheNames() {
        ASSERT_EQ(List().topLevelItemCount(), static_cast<int>(std::size(kSongs)));
        for (int row = 0; row < List().topLevelItemCount(); ++row) {
            const NamedSong& song = kSongs[row];
            QTreeWidgetItem* item = List().topLevelItem(row);
            EXPECT_EQ(item->text(kSubFileName), QString::fromUtf8(song.name)) << row;
            EXPECT_EQ(item->text(kSubFolder), QString::fromUtf8(FolderPath(song) + "/")) << row;
            EXPECT_FALSE(item->text(kSubFolder).contains(QChar::ReplacementCharacter)) << row;
        }
    }

    // Loads each row in turn, as a click on it does, and reads the main
    // window's and the compact player's file labels.
    void ExpectEachLoadedNameShown() {
        for (size_t row = 0; row < std::size(kSongs); ++row) {
            PlayListRowClicked(fixture.m, window->Context(), row);
            ASSERT_EQ(fixture.m.file.LoadedFile, PathOf(kSongs[row])) << row;
            const QString name = QString::fromUtf8(kSongs[row].name);
            EXPECT_EQ(Label(window.get(), "lblFilename"), name) << row;
            QWidget* compact = window->Registry().Find(kCompactPlayerName);
            ASSERT_NE(compact, nullptr);
            EXPECT_EQ(Label(compact, "lblFile"), name) << row;
        }
    }

    MainWindowFixture fixture;
    TempFolder songs;
    QtMessageBoxes boxes;
    OpenDialogs dialogs;
    std::unique_ptr<frmKantibo> window;
};

TEST_F(NamesOutsideAscii, HandedOverFilesShowTheirNames) {
    for (const NamedSong& song : kSongs) ASSERT_TRUE(HandOffToMailbox(fixture.folder.path(), PathOf(song)));
    window->Timer2_Timer();
    ExpectRowsShowTheNames();
    ExpectEachLoadedNameShown();
    // For a look by eye.
    EXPECT_TRUE(window->grab().save("names-outside-ascii.png", "PNG"));
}

TEST_F(NamesOutsideAscii, SortingByNameOrLocationFollowsTheShownNames) {
    // Handed over last to first; the names, like their folders, run up in
    // the order of their characters.
    for (auto it = std::rbegin(kSongs); it != std::rend(kSongs); ++it)
        ASSERT_TRUE(HandOffToMailbox(fixture.folder.path(), PathOf(*it)));
    window->Timer2_Timer();
    ASSERT_EQ(List().topLevelItem(0)->text(kSubFileName), QString::fromUtf8(kSongs[3].name));
    for (int column : {kSubFileName, kSubFolder}) {
        emit List().header()->sectionClicked(column);
        ExpectRowsShowTheNames();
        emit List().header()->sectionClicked(column);
        ASSERT_EQ(List().topLevelItem(0)->text(kSubFileName), QString::fromUtf8(kSongs[3].name)) << column;
    }
}

TEST_F(NamesOutsideAscii, AddedFilesShowTheirNames) {
    // Several names are taken from the last one returned to the first.
    for (auto it = std::rbegin(kSongs); it != std::rend(kSongs); ++it) dialogs.openFiles.push_back(PathOf(*it));
    PlayListAction(fixture.m, window->Context(), "Add");
    ExpectRowsShowTheNames();
    ExpectEachLoadedNameShown();
}

TEST_F(NamesOutsideAscii, APlayListsFilesAndTheListsOwnNameShowAsWritten) {
    const std::string listName = "\xE3\x83\xAA\xE3\x82\xB9\xE3\x83\x88 \xC3\xA9t\xC3\xA9.plx";
    const std::string list = FolderPath(kSongs[0]) + "/" + listName;
    {
        std::ofstream out(list, std::ios::binary);
        for (const NamedSong& song : kSongs) out << PathOf(song) << "\r\n";
    }
    dialogs.openFile = list;
    PlayListAction(fixture.m, window->Context(), "Load");
    EXPECT_EQ(Label(window.get(), "lblPlayList"), QString::fromUtf8(listName));
    ExpectRowsShowTheNames();
    ExpectEachLoadedNameShown();
}

TEST_F(NamesOutsideAscii, AMessageThatQuotesAPathShowsTheFixedTextAndThePath) {
    // A play list that is a pipe is refused with the read error, which names it.
    const std::string pipe = FolderPath(kSongs[2]) + "/\xD0\xA1\xD0\xBF\xD0\xB8\xD1\x81\xD0\xBE\xD0\xBA.plx";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    dialogs.openFile = pipe;
    ModalBoxWatcher watcher(&ModalBoxWatcher::Accept);
    PlayListAction(fixture.m, window->Context(), "Load");
    const SeenBox& box = watcher.Seen();
    ASSERT_TRUE(box.seen);
    EXPECT_TRUE(box.text.startsWith("Error #: 53, ")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QString::fromUtf8(pipe))) << box.text.toStdString();
    EXPECT_FALSE(box.text.contains(QChar::ReplacementCharacter));
}

TEST_F(NamesOutsideAscii, TextsInsideTheSongKeepTheirWindows1252Reading) {
    dialogs.openFiles = {PathOf(kSongs[1])};
    PlayListAction(fixture.m, window->Context(), "Add");
    ASSERT_EQ(fixture.m.file.LoadedFile, PathOf(kSongs[1]));
    EXPECT_EQ(Label(window.get(), "lblStyleName"), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(Label(window.get(), "lblcopyright"), QString::fromUtf8("\xE2\x82\xAC 2026"));
    EXPECT_EQ(List().topLevelItem(0)->text(kSubCopyright), QString::fromUtf8("\xE2\x82\xAC 2026"));
    EXPECT_EQ(Label(window.get(), "lblFilename"), QString::fromUtf8(kSongs[1].name));
}

}  // namespace
}  // namespace kantibo::test
