// The about box as the Help menu opens it, and files dropped on the main
// window's play list.

#include <gtest/gtest.h>

#include <QAction>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "MainWindowFixture.h"
#include "mainwindow/ProgramVersion.h"
#include "mainwindow/windows/PlayListView.h"
#include "mainwindow/windows/frmAbout.h"
#include "support/MidiImageBuilder.h"

namespace kantibo::test {
namespace {

namespace fs = std::filesystem;

// Each test starts from the fixture's idle main window. The window is declared after f, so it is
// built after the fixture and destroyed before it.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowFixture f;
    std::unique_ptr<frmKantibo> window = f.IdleWindow();
};

TEST_F(MainWindowTest, TheAboutBoxShowsTheVersionAndTellsThatSystemInformationIsMissing) {
    window->menuBar()->findChild<QAction*>("mnuAbout")->trigger();
    // The menu action opens the box, and the window's registry finds it by name.
    QWidget* about = window->Registry().Find("frmAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), "About Kantibo");
    EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), "Kantibo");
    EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text().toStdString(),
              "Version " + VersionText(CurrentProgramVersion()));
    EXPECT_EQ(about->findChild<QPushButton*>("cmdOK")->toolTip(), "Exit this window");
    EXPECT_EQ(about->findChild<QPushButton*>("cmdSysInfo")->toolTip(), "Displays system data");
    // Grabs the box into a PNG in the working folder; the save must succeed.
    const QPixmap picture = about->grab();
    EXPECT_TRUE(picture.save("frmAbout.png", "PNG"));

    about->findChild<QPushButton*>("cmdSysInfo")->click();
    // The system information button shows kSysInfoUnavailable through the fixture's message
    // recorder.
    EXPECT_EQ(f.messages.messages, std::vector<std::string>{kSysInfoUnavailable});

    // Close is the cancel button too: Escape closes.
    QTest::keyClick(about, Qt::Key_Escape);
    // Escape only hides the box: the menu shows the same registry entry again, and OK hides it
    // too.
    EXPECT_FALSE(about->isVisible());
    window->menuBar()->findChild<QAction*>("mnuAbout")->trigger();
    EXPECT_TRUE(window->Registry().Find("frmAbout")->isVisible());
    window->Registry().Find("frmAbout")->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_FALSE(window->Registry().Find("frmAbout")->isVisible());
}

TEST(ProgramVersion, ReadsWithoutLeadingZeros) {
    // The version reads without leading zeros, both in the label and in the mail subject.
    EXPECT_EQ(VersionLabel({7, 1, 6}), "Version 7.1.6");
    EXPECT_EQ(MailSubject({7, 1, 6}), "Kantibo 7.1.6");
}

// A drag from the desktop that enters the list and is dropped on it.
void Drop(PlayListView& list, QMimeData& data) {
    // The same point and data are sent as enter, move and drop to the viewport, as a real drag
    // would send them. The enter must be accepted, or the list would not take the drop.
    const QPoint spot(20, 20);
    QDragEnterEvent enter(spot, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(spot, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QDropEvent drop(QPointF(spot), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
}

TEST_F(MainWindowTest, AFolderDroppedOnThePlayListIsAddedAndItsFirstEntryLoaded) {
    // A short one-note song image, written under two names in the dropped folder.
    const Bytes song = MidiImageBuilder(480)
                           .track({Tempo(0, 500000), TimeSignature(0, 4, 2), NoteOn(0, 0, 60, 100),
                                   NoteOff(1920, 0, 60), EndOfTrack()})
                           .build();
    fs::create_directories(f.folder.file("drop/inner"));
    WriteBytes(f.folder.file("drop/a.mid"), song);
    WriteBytes(f.folder.file("drop/inner/b.kar"), song);
    // The link inside inner points back at drop, a loop. A count of two shows that walking the
    // folder adds neither link entries nor duplicates.
    fs::create_directory_symlink(f.folder.file("drop"), f.folder.file("drop/inner/up"));

    auto* list = window->findChild<PlayListView*>("ListView1");
    window->show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(f.folder.file("drop")))});
    Drop(*list, data);

    // Both files are listed, a.mid first, and the first entry is loaded.
    ASSERT_EQ(window->playList().Count(), 2u);
    EXPECT_EQ(window->playList().Row(1).SubItem(kSubFileName).text, "b.kar");
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(f.m.file.LoadedFile, f.folder.file("drop/a.mid"));

    // Dropped text adds nothing.
    QMimeData text;
    // Data with text and no URLs adds no row and keeps entry 0 as the current one.
    text.setText("hello");
    Drop(*list, text);
    EXPECT_EQ(window->playList().Count(), 2u);
    EXPECT_EQ(f.m.player.PlayListIndex, 0);
    EXPECT_TRUE(window->grab().save("frmKantibo_dropped.png", "PNG"));
}

}  // namespace
}  // namespace kantibo::test
