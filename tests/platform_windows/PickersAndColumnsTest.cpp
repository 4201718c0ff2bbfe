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
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/windows/ListViewColumns.h"
#include "platform/windows/QtFileDialogs.h"
#include "platform/windows/QtFilePickers.h"
#include "support/MidiImageBuilder.h"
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
