// The compact player as the main window drives it: created hidden on the
// first label it shows, it follows the main window's file name, time,
// progress, Play and Repeat; "Mini" puts it in the main window's place and
// "Return to normal player" takes the Repeat choice back.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "MainWindowFixture.h"
#include "core/OptionsFile.h"
#include "foundation/FileIo.h"
#include "foundation/FormPosition.h"
#include "mainwindow/windows/frmminiKantibo.h"
#include "playback/Dispatchers.h"
#include "support/MidiImageBuilder.h"

namespace kantibo::test {
namespace {

// A minute and a half of a song with its name.
Bytes Song() {
    // At 480 ticks a quarter and 500000 microseconds a quarter, the note off at 480*3*60 ticks
    // falls 180 quarters, or 90 seconds, into the song. That is longer than any elapsed time the
    // tests set.
    return MidiImageBuilder(480)
        .track({MetaText(0, 3, "Evening Waltz"), Tempo(0, 500000), TimeSignature(0, 3, 2), NoteOn(0, 0, 60, 100),
                NoteOff(480 * 3 * 60, 0, 60), EndOfTrack()})
        .build();
}

// Each test gets its own fixture, song folder and loaded, shown main window. Members are destroyed
// in reverse order, so the window goes before the folders and the fixture it uses.
class CompactPlayer : public ::testing::Test {
protected:
    CompactPlayer() {
        // Native user-scope settings are pointed at the fixture's config folder, so anything the
        // windows save through QSettings lands there.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(fixture.folder.file("config")));
        // The player state is marked stopped before the window loads, so it starts with nothing
        // playing.
        fixture.m.player.Stopped = true;
        window = fixture.LoadedWindow();
        window->show();
    }

    CommandContext& ctx() { return window->Context(); }
    // The song is written to disk, put in the list view as its single row and reached with Next.
    // Reaching it sets the main window's file label, and that first label is what creates the
    // compact player.
    void LoadSong() {
        const std::string path = WriteBytes(songs.file("Evening Waltz.mid"), Song());
        WriteListView(fixture.m, ctx(), path, 1, false);
        PlayBarAction(fixture.m, ctx(), "Next");
    }
    // Null until the first file label creates the compact player, and null again once it has been
    // unloaded.
    QWidget* Compact() { return window->Registry().Find(kCompactPlayerName); }
    // Positions count from 1 and include the bar's separators. With the layout checked in the
    // first test, 1 is Play, 8 is Repeat and 10 is Batch.
    QAction* CompactButton(int position) {
        QList<QAction*> actions = Compact()->findChild<QToolBar*>("PlayBarNoTxt")->actions();
        return actions.at(position - 1);
    }
    // Main bar actions are found by the object name PlayBar_ followed by their key.
    QAction* MainButton(const char* key) {
        return window->findChild<QAction*>(QString("PlayBar_%1").arg(key));
    }
    QString Text(QWidget* parent, const char* label) { return parent->findChild<QLabel*>(label)->text(); }

    MainWindowFixture fixture;
    TempFolder songs;
    std::unique_ptr<frmKantibo> window;
};

TEST_F(CompactPlayer, HasTheControlsTheMainWindowDrives) {
    LoadSong();
    QWidget* compact = Compact();
    ASSERT_NE(compact, nullptr) << "the first file label made it, hidden";
    EXPECT_FALSE(compact->isVisible());
    EXPECT_TRUE(compact->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(compact->windowTitle().isEmpty());
    // The empty keys are the entries between groups. Only Play (index 0) and Repeat (index 7)
    // toggle.
    const QStringList keys = {"Play", "Stop", "", "Next", "Back", "PlayAll", "", "Repeat", "", "Batch"};
    QList<QAction*> actions = compact->findChild<QToolBar*>("PlayBarNoTxt")->actions();
    ASSERT_EQ(actions.size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(actions[i]->data().toString(), keys[i]) << i;
        EXPECT_EQ(actions[i]->isCheckable(), i == 0 || i == 7) << i;
    }
    EXPECT_EQ(actions[9]->toolTip(), "Batch Process");
    for (const char* name : {"lblFile", "lblTime"}) EXPECT_NE(compact->findChild<QLabel*>(name), nullptr);
    EXPECT_NE(compact->findChild<QProgressBar*>("ProgressBar1"), nullptr);
    EXPECT_EQ(compact->findChild<QToolButton*>("cmdMax")->toolTip(), "Return to normal player");
    EXPECT_EQ(compact->findChild<QToolButton*>("cmdExit")->toolTip(), "Exit Kantibo");
}

TEST_F(CompactPlayer, MirrorsTheMainWindowsFileTimeProgressAndPlay) {
    LoadSong();
    QWidget* compact = Compact();
    // The compact label shows exactly what the main window's lblFilename shows.
    EXPECT_EQ(Text(compact, "lblFile"), Text(window.get(), "lblFilename"));
    EXPECT_TRUE(Text(compact, "lblFile").contains("Evening Waltz"));

    // Play starts at a set clock time, so the later tick has a known elapsed time.
    fixture.clock.now = "20:00:00";
    PlayBarAction(fixture.m, ctx(), "Play");
    EXPECT_TRUE(CompactButton(1)->isChecked());
    fixture.clock.now = "20:01:05";
    // From 20:00:00 to 20:01:05 is 65 seconds. A tick run by hand copies the main window's time
    // text to the compact player and sets its bar to 65.
    window->Timer1_Timer();
    EXPECT_EQ(Text(compact, "lblTime"), Text(window.get(), "lblTime"));
    EXPECT_TRUE(Text(compact, "lblTime").contains("01:05")) << Text(compact, "lblTime").toStdString();
    EXPECT_EQ(compact->findChild<QProgressBar*>("ProgressBar1")->value(), 65);

    // A click on Play while playing keeps it pressed and plays again.
    fixture.player.commands.clear();
    CompactButton(1)->trigger();
    EXPECT_TRUE(CompactButton(1)->isChecked());
    EXPECT_EQ(fixture.player.commands, (std::vector<std::string>{"play"}));

    // Repeat is pressed on the main bar and then Stop is pressed. Afterwards Play and Repeat are
    // released on both bars, the compact one included.
    MainButton("Repeat")->trigger();
    PlayBarAction(fixture.m, ctx(), "Stop");
    EXPECT_FALSE(CompactButton(1)->isChecked());
    EXPECT_FALSE(CompactButton(8)->isChecked());
    EXPECT_FALSE(MainButton("Repeat")->isChecked());
}

TEST_F(CompactPlayer, ItsBatchButtonStartsTheBatchRunAsTheMainBarsDoes) {
    // The button's own tool button widget is clicked with the mouse rather than the action being
    // triggered, so the click takes the path a user's click does.
    auto clickBatch = [&] {
        auto* bar = Compact()->findChild<QToolBar*>("PlayBarNoTxt");
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(CompactButton(10)));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // An empty list: the main bar's own answer, no fault of the program.
    window->Registry().Show(kCompactPlayerName);
    clickBatch();
    EXPECT_EQ(fixture.messages.messages, std::vector<std::string>{"Please select some files for processing first"});
    // No batch window is created when the main bar's check refuses.
    EXPECT_EQ(window->Registry().Find("frmBatch"), nullptr);

    LoadSong();
    // Once the list holds a song, Mini hides the main window, so the click comes from the compact
    // player alone.
    ActionBarAction(fixture.m, ctx(), "Mini");
    fixture.messages.messages.clear();
    fixture.player.commands.clear();
    clickBatch();
    EXPECT_TRUE(fixture.messages.messages.empty()) << fixture.messages.messages.front();
    QWidget* batch = window->Registry().Find("frmBatch");
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->isVisible());
    EXPECT_TRUE(fixture.player.commands.empty()) << "the dialog runs nothing before Process";
}

TEST_F(CompactPlayer, MiniTakesTheMainWindowsPlaceAndMaxGivesRepeatBack) {
    // With an empty list, Mini leaves the main window in place.
    ActionBarAction(fixture.m, ctx(), "Mini");
    EXPECT_TRUE(window->isVisible()) << "an empty play list keeps the main window";

    LoadSong();
    // An options window is opened so the test can see Mini hide the other captioned windows along
    // with the main one.
    window->Registry().Show("frmOptions");
    ASSERT_TRUE(window->Registry().Find("frmOptions")->isVisible());
    // Repeat is pressed on the main bar before Mini, so the compact player can be seen taking that
    // state over.
    MainButton("Repeat")->trigger();
    ActionBarAction(fixture.m, ctx(), "Mini");
    QWidget* compact = Compact();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->Registry().Find("frmOptions")->isVisible()) << "captioned windows are hidden";
    EXPECT_TRUE(compact->isVisible());
    EXPECT_TRUE(CompactButton(8)->isChecked()) << "Repeat comes along";

    // Released in the compact player, the main bar's Repeat follows only on return.
    CompactButton(8)->trigger();
    EXPECT_TRUE(MainButton("Repeat")->isChecked());
    // Max copies the compact player's released Repeat back to the main bar, then swaps which of
    // the two windows is visible.
    compact->findChild<QToolButton*>("cmdMax")->click();
    EXPECT_FALSE(MainButton("Repeat")->isChecked());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(compact->isVisible());
}

TEST_F(CompactPlayer, KeepsItsSizeAndTakesItsPlaceAsTheMenuSays) {
    // The stored value is left, top, width and height in twips. Later in the test, 1500 and 3000
    // come back as (100, 200) pixels, which is 15 twips a pixel.
    fixture.settings.SaveSetting("FormPosition", kCompactPlayerName, "1500,3000,10600,640");
    auto* defaultPlaces = window->findChild<QAction*>("mnuPosition");
    // Checking mnuPosition selects default places, where the stored left and top are not used.
    defaultPlaces->setChecked(true);
    LoadSong();
    QWidget* compact = Compact();
    // The size comes from the stored width and height converted to pixels, and it stays fixed.
    const QSize strip(10600 / kTwipsPerPixel, 640 / kTwipsPerPixel);
    EXPECT_EQ(compact->size(), strip);
    // A resize leaves the strip's size as it was.
    compact->resize(300, 200);
    EXPECT_EQ(compact->size(), strip);
    EXPECT_EQ(compact->y(), 20 / kTwipsPerPixel) << "default places: 20 twips below the top";
    compact->show();
    compact->move(400, 500);
    // The stored place is applied on activation, so the test sends that event directly.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(compact, &activate);
    EXPECT_EQ(compact->pos(), QPoint(400, 500)) << "default places: the stored one is ignored";

    // Unchecked, the stored place comes back on every activation.
    defaultPlaces->setChecked(false);
    QCoreApplication::sendEvent(compact, &activate);
    // With default places off, activation restores the stored 1500 and 3000 twips as (100, 200)
    // and discards the user's move.
    EXPECT_EQ(compact->pos(), QPoint(100, 200));
    EXPECT_EQ(compact->size(), strip);
}

TEST_F(CompactPlayer, IsDraggedByItsBackground) {
    LoadSong();
    QWidget* compact = Compact();
    compact->show();
    compact->move(200, 300);
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, compact->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(compact, &event);
    };
    // Pressing at (3, 3) and moving to (23, 13) is a shift of (20, 10), taking the window from
    // (200, 300) to (220, 310).
    send(QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(23, 13), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(23, 13), Qt::NoButton);
    EXPECT_EQ(compact->pos(), QPoint(220, 310));
    // A move with no button held after the release leaves the window where it is.
    send(QEvent::MouseMove, QPoint(40, 40), Qt::NoButton);
    EXPECT_EQ(compact->pos(), QPoint(220, 310)) << "the drag ended with the release";
}

TEST_F(CompactPlayer, ExitEndsTheProgramThroughTheMainWindowsUnloadStep) {
    window->ApplyOptions(OptionsControls{});
    LoadSong();
    const std::string options = fixture.folder.file(kOptionsFileName);
    // The options file is deleted first, so finding it again after Exit shows that the unload step
    // wrote it.
    std::filesystem::remove(options);
    ActionBarAction(fixture.m, ctx(), "Mini");
    Compact()->findChild<QToolButton*>("cmdExit")->click();
    // The compact player is unloaded through the event loop, so pending events are processed
    // before the registry is asked.
    QCoreApplication::processEvents();
    EXPECT_EQ(Compact(), nullptr) << "unloaded";
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(std::filesystem::exists(options)) << "the unload step wrote the options";
    // The same unload also saves the compact player's FormPosition.
    EXPECT_FALSE(fixture.settings.GetSetting("FormPosition", kCompactPlayerName).empty());
}

TEST_F(CompactPlayer, Screenshot) {
    LoadSong();
    fixture.clock.now = "20:00:00";
    PlayBarAction(fixture.m, ctx(), "Play");
    // From 20:00:00 to 20:00:42, so the picture shows 42 seconds elapsed. It is saved to the
    // working directory as compact_player.png.
    fixture.clock.now = "20:00:42";
    window->Timer1_Timer();
    ActionBarAction(fixture.m, ctx(), "Mini");
    QWidget* compact = Compact();
    ASSERT_TRUE(compact->isVisible());
    const QPixmap picture = compact->grab();
    EXPECT_EQ(picture.size(), compact->size());
    EXPECT_TRUE(picture.save("compact_player.png", "PNG"));
}

}  // namespace
}  // namespace kantibo::test
