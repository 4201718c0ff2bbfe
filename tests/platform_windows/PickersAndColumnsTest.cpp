// The folder picker and the file dialogs on Qt's dialog, and the column
// sizing of list views.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/windows/ListViewColumns.h"
#include "platform/windows/QtFileDialogs.h"
#include "platform/windows/QtFilePickers.h"
#include "foundation/ProgramFolder.h"
#include "support/DialogClimb.h"
#include "support/MidiImageBuilder.h"
#include "support/ModalBoxWatcher.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/WaitUntil.h"

namespace kantibo::test {
namespace {

QApplication& Application() { return TestApplication(); }

// Runs `step` on the picker's dialog once it is up.
void OnDialog(std::function<void(QFileDialog&)> step) {
    QTimer::singleShot(50, [step] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
    });
}

TEST(QtFolderPicker, OpensAtTheStartFolderWithItsPathAsStatusAndReturnsTheChoice) {
    Application();
    TempFolder folder;
    const std::string songs = folder.file("Songs");
    std::filesystem::create_directory(songs);
    QtFolderPicker picker;

    QString title, status, shownFolder;
    OnDialog([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        shownFolder = dialog.directory().absolutePath();
        status = dialog.findChild<QLabel*>("lblStatusText")->text();
        dialog.setDirectory(QString::fromStdString(songs));
        static_cast<QDialog&>(dialog).accept();  // the file dialog keeps its own protected
    });
    EXPECT_EQ(picker.BrowseForFolder("Select A Directory", folder.path()), songs);
    EXPECT_EQ(title, "Select A Directory");
    EXPECT_EQ(shownFolder.toStdString(), folder.path());
    EXPECT_EQ(status.toStdString(), folder.path());

    OnDialog([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(picker.BrowseForFolder("Select A Directory", folder.path()), "");
}

// The names the dialog's list shows, once its folder has been read: the
// dialog reads it on a thread of its own.
QStringList ShownNames(QFileDialog& dialog, int expected) {
    auto* list = dialog.findChild<QListView*>("listView");
    const auto shown = [list] {
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            names << list->model()->index(row, 0, list->rootIndex()).data().toString();
        return names;
    };
    WaitUntil([&] { return shown().size() >= expected; });
    QStringList names = shown();
    names.sort();
    return names;
}

TEST(QtFileDialogs, FiltersShowPlainPatternsAndMatchNamesInEitherCase) {
    Application();
    TempFolder folder;
    for (const char* name : {"A.TXT", "b.txt", "c.Txt", "d.mid", "E.MID", "f.VCE", "g.wav"})
        WriteBytes(folder.file(name), {'M', 'T'});
    QtFileDialogs dialogs;
    const std::string songs = "Files(*.mid;*.vce;*.VCE )|*.mid;*.vce;*.VCE |";
    struct Case {
        const char* dialog;
        std::function<void()> open;
        QString shownFilter;
        QStringList shownNames;
    };
    const Case cases[] = {
        {"open", [&] { dialogs.ChooseOpenFile(folder.path(), "Text file|*.txt|"); }, "Text file (*.txt)",
         {"A.TXT", "b.txt", "c.Txt"}},
        {"open several", [&] { dialogs.ChooseOpenFiles("Select one or more files", folder.path(), songs); },
         "Files (*.mid *.vce *.VCE)", {"E.MID", "d.mid", "f.VCE"}},
        {"save", [&] { dialogs.ChooseSaveFileFiltered(folder.path(), "Tune", "Text file|*.txt|"); },
         "Text file (*.txt)", {"A.TXT", "b.txt", "c.Txt"}},
    };
    for (const Case& c : cases) {
        QString filter;
        QStringList names;
        OnDialog([&](QFileDialog& dialog) {
            filter = dialog.findChild<QComboBox*>("fileTypeCombo")->currentText();
            names = ShownNames(dialog, static_cast<int>(c.shownNames.size()));
            dialog.reject();
        });
        c.open();
        EXPECT_EQ(filter.toStdString(), c.shownFilter.toStdString()) << c.dialog;
        EXPECT_EQ(names.join(' ').toStdString(), c.shownNames.join(' ').toStdString()) << c.dialog;
    }
}

// True once the dialog's list shows `name`.
bool Lists(QFileDialog& dialog, const QString& name) {
    auto* list = dialog.findChild<QListView*>("listView");
    const auto listed = [&] {
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            if (list->model()->index(row, 0, list->rootIndex()).data().toString() == name) return true;
        return false;
    };
    WaitUntil(listed);
    return listed();
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Names as an old disk or archive holds them, in Windows-1252 and so no
// UTF-8: Qt shows each such byte as U+FFFD, which has no way back to it.
TEST(QtFileDialogs, SaveDialogsStartInTheProposalsFolderAndGiveItsOwnBytesBack) {
    Application();
    TempFolder root;
    const std::string plain = root.path();
    const std::string old = root.file("d\xE9j\xE0");
    std::filesystem::create_directory(old);
    WriteBytes(plain + "/plain neighbour.txt", {'x'});
    WriteBytes(old + "/old neighbour.txt", {'x'});
    for (const std::string& folder : {plain, old}) WriteBytes(folder + "/caf\xE9.mid", {'M', 'T'});
    const std::vector<std::string> oldNames = NamesIn(old);
    QtFileDialogs dialogs;
    const QString cafe = QString::fromUtf8("caf\xEF\xBF\xBD");  // as Qt shows "caf\xE9"
    struct Case {
        const char* what;
        std::function<std::optional<std::string>()> save;
        QString shownName;
        QString neighbour;   // a file only the proposal's folder holds
        QString typed;       // in place of the proposed name; "" to take it unchanged
        std::string chosen;
        bool goesUp = false;  // "Parent Directory" first, as the user would
    };
    const Case cases[] = {
        {"a name that is no UTF-8", [&] { return dialogs.ChooseSaveFile(plain + "/caf\xE9.mid"); }, cafe + ".mid",
         "plain neighbour.txt", "", plain + "/caf\xE9.mid"},
        {"a folder that is no UTF-8", [&] { return dialogs.ChooseSaveFile(old + "/caf\xE9.mid"); }, cafe + ".mid",
         "old neighbour.txt", "", old + "/caf\xE9.mid"},
        {"the lyric export's proposal",
         [&] { return dialogs.ChooseSaveFileFiltered(old, "caf\xE9", "Text file|*.txt|"); }, cafe,
         "old neighbour.txt", "", old + "/caf\xE9"},
        {"a name typed in such a folder", [&] { return dialogs.ChooseSaveFile(old + "/caf\xE9.mid"); },
         cafe + ".mid", "old neighbour.txt", QString::fromUtf8("Caf\xC3\xA9 2.mid"), old + "/Caf\xC3\xA9 2.mid"},
        {"a path typed elsewhere", [&] { return dialogs.ChooseSaveFile(old + "/caf\xE9.mid"); }, cafe + ".mid",
         "old neighbour.txt", QString::fromStdString(plain + "/new.mid"), plain + "/new.mid"},
        // The folder above the one shown through a link is the real parent,
        // never the temporary folder that holds the link.
        {"a name typed in the folder above such a folder",
         [&] { return dialogs.ChooseSaveFile(old + "/samba\xFF.sty"); },
         QString::fromUtf8("samba\xEF\xBF\xBD.sty"), "old neighbour.txt", "samba.sty", plain + "/samba.sty", true},
        {"the proposal after it", [&] { return dialogs.ChooseSaveFile(plain + "/samba\xFF.sty"); },
         QString::fromUtf8("samba\xEF\xBF\xBD.sty"), "plain neighbour.txt", "", plain + "/samba\xFF.sty"},
    };
    for (const Case& c : cases) {
        QString shownFolder, shownName;
        bool listsNeighbour = false;
        OnDialog([&](QFileDialog& dialog) {
            shownFolder = dialog.directory().absolutePath();
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            shownName = name->text();
            listsNeighbour = Lists(dialog, c.neighbour);
            if (c.goesUp) dialog.findChild<QToolButton*>("toParentButton")->click();
            if (!c.typed.isEmpty()) name->setText(c.typed);
            static_cast<QDialog&>(dialog).accept();
        });
        EXPECT_EQ(c.save(), c.chosen) << c.what;
        EXPECT_EQ(shownName.toStdString(), c.shownName.toStdString()) << c.what;
        EXPECT_TRUE(listsNeighbour) << c.what << ": the dialog shows " << shownFolder.toStdString();
        // What stood for the folder in the dialog goes with it.
        if (shownFolder.toStdString() != plain) {
            EXPECT_FALSE(QFileInfo::exists(shownFolder)) << c.what;
        }
    }
    EXPECT_EQ(NamesIn(old), oldNames);
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What Qt's dialogs keep for the next dialog of any program.
std::string QtDialogSettingsText() {
    return FileText(QSettings(QSettings::UserScope, "QtProject").fileName().toStdString());
}

// The private folder that holds the link a dialog started in.
QString LinkHome(const QString& startedIn) {
    const qsizetype at = startedIn.indexOf("/kantibo-folder-");
    return at < 0 ? QString() : startedIn.left(startedIn.indexOf(u'/', at + 1));
}

// A song folder whose name is no UTF-8, deep in real folders: the dialog
// shows it through a link, and every step up stands for the real folder
// that many steps above it. Settled steps show that real folder with its
// own files; a name typed after any number of steps lands in that real
// folder, in both save dialogs, and nothing lands in the temporary folder
// or stays there, not even in the dialogs' history.
TEST(QtFileDialogs, EveryStepUpFromAFolderShownThroughALinkIsTheRealFolderAsFarUp) {
    Application();
    TempFolder root;
    const std::string a = root.file("a"), b = a + "/b", c = b + "/c", old = c + "/d\xE9j\xE0";
    std::filesystem::create_directories(old);
    for (const auto& [folder, name] : {std::pair{a, "in a.txt"}, {b, "in b.txt"}, {c, "in c.txt"}})
        WriteBytes(folder + "/" + name, {'x'});
    WriteBytes(old + "/samba\xFF.sty", {'M', 'T'});
    QtFileDialogs dialogs;
    const auto save = [&] { return dialogs.ChooseSaveFile(old + "/samba\xFF.sty"); };
    const auto exportLyrics = [&] { return dialogs.ChooseSaveFileFiltered(old, "samba\xFF", "Text file|*.txt|"); };
    struct Case {
        const char* what;
        std::function<std::optional<std::string>()> run;
        int steps;
        bool settled;
        QString typed;
        std::string chosen;
        QString listed;  // a file of the real folder the dialog ends in, once settled
    };
    const Case cases[] = {
        {"one step", save, 1, true, "one.sty", c + "/one.sty", "in c.txt"},
        {"two steps", save, 2, true, "two.sty", b + "/two.sty", "in b.txt"},
        {"three steps", save, 3, true, "three.sty", a + "/three.sty", "in a.txt"},
        {"two steps at once", save, 2, false, "two at once.sty", b + "/two at once.sty", ""},
        {"three steps at once", save, 3, false, "three at once.sty", a + "/three at once.sty", ""},
        {"two steps typed", save, 0, false, "../../typed.sty", b + "/typed.sty", ""},
        {"three steps typed, then a folder down", save, 0, false, "../../../b/typed down.sty",
         b + "/typed down.sty", ""},
        {"the lyric export, two steps", exportLyrics, 2, true, "two.txt", b + "/two.txt", "in b.txt"},
        {"the lyric export, three steps", exportLyrics, 3, true, "three.txt", a + "/three.txt", "in a.txt"},
        {"the lyric export, three steps at once", exportLyrics, 3, false, "at once.txt", a + "/at once.txt", ""},
    };
    for (const Case& c : cases) {
        QString startedIn, endedIn;
        bool listed = true;
        OnDialog([&](QFileDialog& dialog) {
            startedIn = dialog.directory().absolutePath();
            ClimbFileDialog(dialog, c.steps, c.settled);
            endedIn = dialog.directory().absolutePath();
            if (!c.listed.isEmpty()) listed = Lists(dialog, c.listed);
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(c.typed);
            static_cast<QDialog&>(dialog).accept();
        });
        EXPECT_EQ(c.run(), c.chosen) << c.what;
        if (!c.listed.isEmpty()) {
            EXPECT_EQ(endedIn.toStdString(), FolderOf(c.chosen).substr(0, FolderOf(c.chosen).size() - 1))
                << c.what << ": the dialog shows the real folder";
            EXPECT_TRUE(listed) << c.what;
        }
        ASSERT_FALSE(LinkHome(startedIn).isEmpty()) << c.what << ": shown through a link";
        EXPECT_FALSE(QFileInfo::exists(LinkHome(startedIn))) << c.what << ": the link's folder goes with the dialog";
        const std::string kept = QtDialogSettingsText();
        EXPECT_EQ(kept.find("kantibo-folder-"), std::string::npos) << c.what << ": the dialogs keep\n" << kept;
    }
}

// With the song outside the temporary folder, an answer in it (the folder
// that holds the link, reached above the mirror's top before the dialog
// caught up, or typed) is refused with a message, and nothing is written.
TEST(QtFileDialogs, AnAnswerInTheTemporaryFolderIsRefusedWithAMessage) {
    Application();
    TempFolder root;
    const std::string temporary = root.file("temporary");
    const std::string old = root.file("songs/d\xE9j\xE0");
    std::filesystem::create_directories(old);
    std::filesystem::create_directory(temporary);
    const QByteArray temporaryBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(temporary));
    // The link's mirror: one folder for each folder above the song's, and
    // one step more reaches the folder that holds the mirror.
    const std::filesystem::path oldPath(old);
    const int aboveTheTop = static_cast<int>(std::distance(oldPath.begin(), oldPath.end()));
    QtFileDialogs dialogs;
    struct Case {
        const char* what;
        int steps;
        QString typed;
    };
    const Case cases[] = {
        {"climbed above the mirror", aboveTheTop, "climbed.sty"},
        {"typed", 0, QString::fromStdString(temporary + "/typed.sty")},
    };
    for (const Case& c : cases) {
        OnDialog([&](QFileDialog& dialog) {
            ClimbFileDialog(dialog, c.steps, false);
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(c.typed);
            static_cast<QDialog&>(dialog).accept();
        });
        ModalBoxWatcher refusal(&ModalBoxWatcher::Accept);
        EXPECT_EQ(dialogs.ChooseSaveFile(old + "/samba\xFF.sty"), std::nullopt) << c.what;
        EXPECT_EQ(refusal.Seen().text.toStdString(),
                  temporary + " is a temporary folder: a file saved there would not last. "
                              "Please choose another folder.")
            << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(temporary)) << c.what;
    }
    // Saving beside the song is still the user's choice.
    OnDialog([](QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); });
    EXPECT_EQ(dialogs.ChooseSaveFile(old + "/samba\xFF.sty"), old + "/samba\xFF.sty");
    if (temporaryBefore.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temporaryBefore);
}

TEST(AutoSizeColumns, FitsTheCellsAndWithHeadersTheCaptionsToo) {
    Application();
    QTreeWidget list;
    list.setHeaderLabels({"A rather long caption for a short cell", "Name"});
    auto* row = new QTreeWidgetItem(&list);
    row->setText(0, "x");
    row->setText(1, "A cell text much wider than the word Name above it");
    list.setColumnWidth(0, 5);
    list.setColumnWidth(1, 5);

    AutoSizeColumns(list, false);
    const QFontMetrics metrics(list.font());
    EXPECT_LT(list.columnWidth(0), metrics.horizontalAdvance("A rather long caption for a short cell"));
    EXPECT_GE(list.columnWidth(1), metrics.horizontalAdvance(row->text(1)));

    AutoSizeColumns(list, true);
    EXPECT_GE(list.columnWidth(0), list.header()->sectionSizeHint(0));
    EXPECT_GE(list.columnWidth(1), metrics.horizontalAdvance(row->text(1)));

    QTreeWidget empty;
    empty.setColumnCount(0);
    AutoSizeColumns(empty, true);
    EXPECT_EQ(empty.columnCount(), 0);
}

}  // namespace
}  // namespace kantibo::test
