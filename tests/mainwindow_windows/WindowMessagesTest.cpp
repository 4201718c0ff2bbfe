// The program's message boxes, as the program makes them (the main window
// their default owner), raised by the browser, the batch dialog and the
// help viewer: each
// box is grabbed to a PNG in the build tree, belongs to the window that
// raised it, and leaves that window the active one, in front of the main
// window.

#include <gtest/gtest.h>

#include <QAction>
#include <QInputDialog>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "MainWindowFixture.h"
#include "mainwindow/windows/BrowserWindows.h"
#include "platform/windows/QtMessageBoxes.h"
#include "playback/Dispatchers.h"
#include "playback/windows/BatchDialog.h"
#include "support/FakeWebBrowserControl.h"
#include "support/MidiImageBuilder.h"
#include "support/ModalBoxWatcher.h"
#include "support/WaitUntil.h"

namespace kantibo::test {
namespace {

class WindowMessages : public ::testing::Test {
protected:
    WindowMessages() {
        fixture.KeepQtSettingsHere();
        fixture.m.player.Stopped = true;
        MainWindowServices services{fixture.m,      boxes,         fixture.player,       fixture.settings,
                                    fixture.volume, fixture.clock, fixture.folder.path()};
        services.webBrowser = FakeWebBrowserControls(&control);
        main = std::make_unique<frmKantibo>(services);
        main->Form_Load({});
        boxes.SetParent(main.get());
        main->show();
        Activate(*main);
    }
    ~WindowMessages() override { main->close(); }

    static void Activate(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, test::kWaitLimitMs)) << window.objectName().toStdString();
    }
    // Checks the box the watcher saw and that `raiser` is the active window
    // once the box has closed.
    void ExpectOwnedBy(const ModalBoxWatcher& watcher, QWidget& raiser, const QString& text, const char* picture) {
        const SeenBox& box = watcher.Seen();
        ASSERT_TRUE(box.seen) << "no box came up";
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.parent, &raiser);
        EXPECT_EQ(box.transientParent, raiser.windowHandle());
        EXPECT_TRUE(box.picture.save(QString::fromLatin1(picture), "PNG"));
        WaitUntil([&] { return QApplication::activeWindow() == &raiser; });
        EXPECT_EQ(QApplication::activeWindow(), &raiser) << "the main window came to the front";
    }

    // The batch dialog, shown over a play list of one song.
    frmBatch* OpenBatchOnOneSong() {
        const Bytes song =
            MidiImageBuilder(480).track({NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()}).build();
        WriteListView(fixture.m, main->Context(), WriteBytes(songs.file("One.mid"), song), 1, true);
        PlayListAction(fixture.m, main->Context(), "Batch");
        auto* batch = dynamic_cast<frmBatch*>(main->Registry().Find(kBatchWindowName));
        EXPECT_TRUE(batch && batch->isVisible());
        return batch;
    }

    MainWindowFixture fixture;
    TempFolder songs;
    QtMessageBoxes boxes;
    FakeWebBrowserControl* control = nullptr;
    std::unique_ptr<frmKantibo> main;
};

TEST_F(WindowMessages, TheBrowsersFavoritesMessageLeavesTheBrowserActive) {
    main->Context().openBrowser("https://first.example/");
    ASSERT_EQ(main->Browsers()->OpenWindows().size(), 1u);
    frmBrowser& browser = *main->Browsers()->OpenWindows().front();
    control->Arrive("https://first.example/", "First");
    Activate(browser);
    auto* add = browser.findChild<QPushButton*>("cmdAddFavorite");
    ASSERT_NE(add, nullptr);
    add->click();

    ModalBoxWatcher watcher(&ModalBoxWatcher::Accept);
    add->click();
    ExpectOwnedBy(watcher, browser, "Favorites List already has this entry", "frmBrowser-message.png");
    EXPECT_TRUE(browser.grab().save("frmBrowser-after-message.png", "PNG"));
}

TEST_F(WindowMessages, TheBatchDialogsMessageLeavesTheBatchDialogActive) {
    TempFolder out;
    frmBatch* batch = OpenBatchOnOneSong();
    ASSERT_NE(batch, nullptr);
    Activate(*batch);
    batch->SetInputBox([&](const std::string&, const std::string&, const std::string&) {
        return std::optional<std::string>(out.path());
    });

    ModalBoxWatcher watcher(&ModalBoxWatcher::Accept);
    batch->findChild<QPushButton*>("cmdMakeFolder")->click();
    ExpectOwnedBy(watcher, *batch, "This folder already exists. Use another name.", "frmBatch-message.png");
    batch->findChild<QPushButton*>("CmdCancel")->click();
}

// Under a window manager no window may be active in the moment after the
// input box has closed: the box still belongs to the batch dialog, which
// stays in front of the main window.
TEST_F(WindowMessages, TheCreatedFolderBoxBelongsToTheBatchDialogWhateverIsActive) {
    TempFolder out;
    frmBatch* batch = OpenBatchOnOneSong();
    ASSERT_NE(batch, nullptr);
    Activate(*batch);
    const std::string made = out.path() + "/Made";
    batch->SetInputBox([&](const std::string&, const std::string&, const std::string&) {
        QApplication::setActiveWindow(nullptr);
        return std::optional<std::string>(made);
    });

    ModalBoxWatcher watcher(&ModalBoxWatcher::Accept);
    batch->findChild<QPushButton*>("cmdMakeFolder")->click();
    ExpectOwnedBy(watcher, *batch, QString::fromStdString("Created folder " + made), "frmBatch-created-folder.png");
    EXPECT_TRUE(std::filesystem::is_directory(made));
    EXPECT_EQ(fixture.m.options.BatchFolder, made);
    batch->findChild<QPushButton*>("CmdCancel")->click();
}

// The help viewer's Find for a word that is not in the text: the input
// box and the "String not found" box after it belong to the viewer, even
// with no window active in between, the second with the exclamation icon;
// after OK the viewer is the active window, not the main window.
TEST_F(WindowMessages, TheHelpViewersFindBoxesBelongToTheViewer) {
    std::ofstream(fixture.folder.file("Kantibo.rtf")) << "{\\rtf1 Kantibo Manual: play and rewrite songs.}";
    auto* list = main->findChild<QWidget*>("ListView1");
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F1);
    QWidget* viewer = main->Registry().Find("frmInfo");
    ASSERT_TRUE(viewer && viewer->isVisible());
    Activate(*viewer);

    std::unique_ptr<ModalBoxWatcher> message;
    ModalBoxWatcher input([&](QDialog& box) {
        auto* search = qobject_cast<QInputDialog*>(&box);
        ASSERT_NE(search, nullptr);
        search->setTextValue("karaoke");
        message = std::make_unique<ModalBoxWatcher>(&ModalBoxWatcher::Accept);
        box.accept();
        QApplication::setActiveWindow(nullptr);
    });
    viewer->findChild<QAction*>("mnuFind")->trigger();

    ASSERT_TRUE(input.Seen().seen) << "no input box came up";
    EXPECT_EQ(input.Seen().text, "Enter item to search for");
    EXPECT_EQ(input.Seen().parent, viewer);
    EXPECT_EQ(input.Seen().transientParent, viewer->windowHandle());
    ASSERT_TRUE(message && message->Seen().seen) << "no box after the input box";
    const SeenBox& notFound = message->Seen();
    EXPECT_EQ(notFound.text, "String not found");
    EXPECT_EQ(notFound.icon, QMessageBox::Warning) << "the exclamation icon";
    EXPECT_EQ(notFound.parent, viewer);
    EXPECT_EQ(notFound.transientParent, viewer->windowHandle()) << "kept above the viewer";
    EXPECT_TRUE(notFound.picture.save("frmInfo-string-not-found.png", "PNG"));
    WaitUntil([&] { return viewer->isActiveWindow(); });
    EXPECT_TRUE(viewer->isActiveWindow()) << "the viewer is active after OK";
    EXPECT_FALSE(main->isActiveWindow());
}

}  // namespace
}  // namespace kantibo::test
