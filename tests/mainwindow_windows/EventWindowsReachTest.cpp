/*
 * Checks that the main window opens its event-related windows. F1 on the play list and the Help
 * menu's Quick Start item load documents copied from the test data folder into a single info
 * viewer, which is reused, and the test checks its text, width and paragraph indents. The View
 * menu opens the event list and the lyric view over a song that has been through a read pass. Each
 * window is looked up by its name in the window registry.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <filesystem>
#include <set>
#include <utility>

#include "foundation/FormPosition.h"
#include "core/ReadPass.h"
#include "events/windows/EventListModel.h"
#include "events/windows/frmLyricView.h"
#include "events/windows/frmMidiList.h"
#include "MainWindowFixture.h"
#include "support/MidiImageBuilder.h"

namespace kantibo {
namespace {

using namespace test;

// Copies a named document from the folder given by KANTIBO_TEST_DATA into the fixture's folder,
// where the window looks for it. The variable has to be set for these tests to run.
void CopyDocument(const MainWindowFixture& f, const char* name) {
    const char* data = std::getenv("KANTIBO_TEST_DATA");
    ASSERT_NE(data, nullptr);
    std::filesystem::copy_file(std::string(data) + "/" + name, f.folder.file(name));
}

// The left and right indents of the document's paragraphs, in pixels.
std::set<std::pair<qreal, qreal>> Indents(const QTextEdit& text) {
    // A set keeps each distinct margin pair only once, so a document whose paragraphs all share
    // one indent gives a single entry.
    std::set<std::pair<qreal, qreal>> indents;
    for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next())
        indents.insert({block.blockFormat().leftMargin(), block.blockFormat().rightMargin()});
    return indents;
}

QAction* MenuItem(QWidget& window, const char* name) {
    // Only actions under the menu bar are searched. A missing one records a failure and returns
    // null, so later lines of the test still run.
    auto* item = window.findChild<QMenuBar*>()->findChild<QAction*>(name);
    EXPECT_NE(item, nullptr) << name;
    return item;
}

TEST(EventWindowsReach, F1AndTheHelpMenuShowTheirDocuments) {
    MainWindowFixture f;
    // Both documents are copied before the window loads, so each one is in place when its key or
    // menu item asks for it.
    CopyDocument(f, "Kantibo.rtf");
    CopyDocument(f, "QuickStartGuide.rtf");
    auto window = f.LoadedWindow();
    window->show();
    auto* list = window->findChild<QWidget*>("ListView1");
    list->setFocus();
    // The F1 key goes to the play list, which has the focus.
    QTest::keyClick(list, Qt::Key_F1);
    QWidget* viewer = window->Registry().Find("frmInfo");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->findChild<QTextEdit*>("rtfInfo")->toPlainText().startsWith("Kantibo Manual"));
    // 600 twips on the left, 400 on the right, at 15 twips a pixel.
    EXPECT_EQ(Indents(*viewer->findChild<QTextEdit*>("rtfInfo")), (std::set<std::pair<qreal, qreal>>{{40, 26}}));

    MenuItem(*window, "mnuQuickStart")->trigger();
    // The menu item loads the guide into the viewer that is already open rather than creating a
    // second one.
    EXPECT_EQ(window->Registry().Find("frmInfo"), viewer) << "the open viewer takes the new document";
    EXPECT_TRUE(viewer->findChild<QTextEdit*>("rtfInfo")->toPlainText().startsWith("Kantibo Quick Start Guide"));
    // The guide sets the viewer 6000 twips wide.
    EXPECT_EQ(viewer->width(), 6000 / kTwipsPerPixel);
    // The guide's narrower viewer has 300 twips on the right.
    EXPECT_EQ(Indents(*viewer->findChild<QTextEdit*>("rtfInfo")), (std::set<std::pair<qreal, qreal>>{{40, 20}}));
    // The picture is saved to the working directory.
    EXPECT_TRUE(viewer->grab().save("frmInfo_QuickStartGuide_from_menu.png", "PNG"));
    EXPECT_TRUE(f.messages.messages.empty());
}

TEST(EventWindowsReach, TheViewMenuOpensTheEventListAndTheLyricView) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    // The track has five events, end of track included, and each one becomes a row of the event
    // list below.
    const auto song = MidiImageBuilder().track({TimeSignature(0, 4, 2), MetaText(0, 5, "la"), NoteOn(0, 0, 60, 9),
                                               NoteOff(480, 0, 60), EndOfTrack(0)})
                          .build();
    f.m.image.FileImage = ByteImage(song);
    f.m.file.CurrentFile = f.m.file.LoadedFile = f.folder.file("song.mid");
    // Runs a read pass over the image under the file name just set. An empty returned string means
    // the pass went through.
    ASSERT_EQ(ProcessMidiTrack(f.m, f.messages, PassMode::Read), "");

    MenuItem(*window, "mnuMidiData")->trigger();
    auto* events = dynamic_cast<frmMidiList*>(window->Registry().Find("frmMidiList"));
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->isVisible());
    // One row for each of the song's five events.
    EXPECT_EQ(events->model()->rowCount(), 5);

    // The Chords item opens the lyric view with chkChords already checked.
    MenuItem(*window, "mnuChords")->trigger();
    auto* lyrics = dynamic_cast<frmLyricView*>(window->Registry().Find("frmLyricView"));
    ASSERT_NE(lyrics, nullptr);
    EXPECT_TRUE(lyrics->isVisible());
    EXPECT_TRUE(lyrics->findChild<QCheckBox*>("chkChords")->isChecked());
    EXPECT_EQ(lyrics->Settings().layout, 3);

    // Closing asks the registry to unload it once the handler has returned.
    events->close();
    // Processing events lets the deferred unload run before the registry is asked for the window
    // again.
    QApplication::processEvents();
    EXPECT_EQ(window->Registry().Find("frmMidiList"), nullptr);
    EXPECT_TRUE(f.messages.messages.empty());
}

}  // namespace
}  // namespace kantibo
