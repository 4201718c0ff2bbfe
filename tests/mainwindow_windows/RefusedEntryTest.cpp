// A play-list entry the program refuses, while loading it or while
// processing it, leaves the song loaded before on the screen: the open
// voice view keeps its rows and its voice choice, the volume view stays
// open with its channels, the main window keeps its labels and status
// line, and the play list's highlight goes back to the song's row. Read
// from the widgets before and after the attempt.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "core/Entry.h"
#include "core/Pipeline.h"
#include "playback/Dispatchers.h"
#include "support/MidiImageBuilder.h"
#include "support/WaitLimit.h"

namespace kantibo::test {
namespace {

// Ten voices, one a channel, each chosen by bank select and program change.
Bytes TenVoiceSong() {
    std::vector<Event> events = {MetaText(0, 3, "Harbour Lights"), MetaText(0, 2, "(c) Harbour Band"),
                                 Tempo(0, 500000), TimeSignature(0, 4, 2), KeySignature(0, 2, false)};
    for (int channel = 0; channel < 10; ++channel) {
        events.push_back(Controller(0, channel, 0, 0));
        events.push_back(Controller(0, channel, 32, 112));
        events.push_back(ProgramChange(0, channel, channel % 2 == 0 ? 1 : 49));
        events.push_back(Controller(0, channel, 7, 100));
    }
    events.push_back(NoteOn(0, 0, 60, 100));
    events.push_back(NoteOff(1920, 0, 60));
    events.push_back(EndOfTrack());
    return MidiImageBuilder(480).track(events).build();
}

// The refused files: one gone by the time it is tried, one whose several
// tracks cannot be made one, one that does not start as a MIDI file does,
// and a format-0 file whose header names two tracks.
struct Refusal {
    const char* name;
    bool there;
    Bytes bytes;
    const char* message;
};

std::vector<Refusal> Refusals() {
    Bytes notMidi = MidiImageBuilder(480).track({NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()}).build();
    notMidi[0] = 'R';
    notMidi[1] = 'I';
    // A format-1 file whose second track claims far more bytes than follow.
    Bytes broken =
        MidiImageBuilder(480).format(1).track({EndOfTrack()}).trackWithLength({NoteOn(0, 0, 60, 100)}, 4000).build();
    Bytes twoTracks = MidiImageBuilder(480).format(0).track({EndOfTrack()}).track({EndOfTrack()}).build();
    return {
        {"gone.mid", false, notMidi, kCouldNotOpen},
        {"broken.mid", true, broken, kCouldNotConvert},
        {"not midi.mid", true, notMidi, kCouldNotProcess},
        {"two tracks.mid", true, twoTracks, kCouldNotProcess},
    };
}

// How the refused entry is reached from the song's row.
enum class Way { Next, Back, Click };

struct Shown {
    std::vector<std::vector<std::string>> voiceRows;
    std::string voiceChoice, originalKey;
    std::vector<std::string> labels;
    std::vector<std::string> volumeChannels;
    int highlighted = -1;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.voiceRows.size() << " voice rows, choice \"" << shown.voiceChoice << "\", key \""
         << shown.originalKey << "\", row " << shown.highlighted;
    for (const std::string& label : shown.labels) *out << "\n  " << label;
    *out << "\n  volume view:";
    for (const std::string& channel : shown.volumeChannels) *out << " " << channel;
}

class RefusedEntry : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override {
        std::ofstream(f.folder.file("TYROS2.dat"), std::ios::binary)
            << "Bright Piano;000112001\r\nWarm Strings;000112049\r\n";
        window = f.IdleWindow();
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), test::kWaitLimitMs));
        auto* models = window->findChild<QComboBox*>("cboInst");
        const int tyros2 = models->findText("TYROS2");
        ASSERT_GE(tyros2, 0);
        models->setCurrentIndex(tyros2);
        emit models->activated(tyros2);
        list = window->findChild<QTreeWidget*>("ListView1");
    }

    // The song and the refused file in the play list, the song loaded with
    // its volume view open and its voice view open on a chosen program
    // change, played and stopped: "Next" and "Back" stop the song before
    // they load, and the status line says so as it does after Stop.
    void LoadSongBeside(const Refusal& refused) {
        const std::string song = WriteBytes(f.folder.file("Harbour.mid"), TenVoiceSong());
        const std::string other = WriteBytes(f.folder.file(refused.name), refused.bytes);
        const bool refusedFirst = GetParam() == Way::Back;
        WriteListView(f.m, window->Context(), refusedFirst ? other : song, 1, true);
        WriteListView(f.m, window->Context(), refusedFirst ? song : other, 2, true);
        if (!refused.there) std::filesystem::remove(other);
        f.m.player.PlayListIndex = refusedFirst ? 1 : 0;
        PlayBarAction(f.m, window->Context(), "Next");
        ASSERT_EQ(f.m.file.LoadedFile, song);

        Trigger("mnuVolume");
        ASSERT_NE(window->Registry().Find("frmVolume"), nullptr);
        Trigger("mnuVoices");
        voiceView = window->Registry().Find("frmVoiceView");
        ASSERT_NE(voiceView, nullptr);
        auto* rows = voiceView->findChild<QTreeWidget*>("ListView1");
        ASSERT_EQ(rows->topLevelItemCount(), 10);
        QTreeWidgetItem* second = rows->topLevelItem(1);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(second).center());
        ASSERT_GE(voiceView->findChild<QComboBox*>("cboVoice")->currentIndex(), 1) << "a voice is preselected";

        PlayBarAction(f.m, window->Context(), "Play");
        PlayBarAction(f.m, window->Context(), "Stop");
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.messages.messages.empty()) << f.messages.messages.front();
    }

    void Trigger(const char* item) { window->findChild<QMenuBar*>()->findChild<QAction*>(item)->trigger(); }

    void TryRefused() {
        switch (GetParam()) {
        case Way::Next: PlayBarAction(f.m, window->Context(), "Next"); break;
        case Way::Back: PlayBarAction(f.m, window->Context(), "Back"); break;
        case Way::Click: {
            const QRect row = list->visualItemRect(list->topLevelItem(1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(list->columnViewportPosition(1) + 5, row.center().y()));
            break;
        }
        }
        QCoreApplication::processEvents();
    }

    Shown Read() const {
        Shown shown;
        auto* rows = voiceView->findChild<QTreeWidget*>("ListView1");
        for (int i = 0; i < rows->topLevelItemCount(); ++i) {
            std::vector<std::string> cells;
            for (int c = 0; c < rows->columnCount(); ++c) cells.push_back(rows->topLevelItem(i)->text(c).toStdString());
            shown.voiceRows.push_back(cells);
        }
        shown.voiceChoice = voiceView->findChild<QComboBox*>("cboVoice")->currentText().toStdString();
        shown.originalKey = voiceView->findChild<QLabel*>("lblOrigKey")->text().toStdString();
        for (const char* name : {"lblStatus", "lblFilename", "lblInstStyle", "lblStyleName", "lblcopyright",
                                 "laVolStatus", "lblWarning", "lblTime"})
            shown.labels.push_back(name + std::string(": ") + window->findChild<QLabel*>(name)->text().toStdString());
        // The view is gone, or hidden, when it was unloaded.
        QWidget* volume = window->Registry().Find("frmVolume");
        if (volume && volume->isVisible())
            for (int channel = 0; channel < 16; ++channel)
                shown.volumeChannels.push_back(
                    volume->findChild<QLabel*>(QString("Label1_%1").arg(channel))->text().toStdString());
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        if (selected.size() == 1) shown.highlighted = list->indexOfTopLevelItem(selected.front());
        return shown;
    }

    MainWindowFixture f;
    std::unique_ptr<frmKantibo> window;
    QTreeWidget* list = nullptr;
    QWidget* voiceView = nullptr;
};

TEST_P(RefusedEntry, TheSongLoadedBeforeStaysOnTheScreen) {
    for (const Refusal& refused : Refusals()) {
        SCOPED_TRACE(refused.name);
        LoadSongBeside(refused);
        const Shown before = Read();
        ASSERT_EQ(before.voiceRows.size(), 10u);
        ASSERT_NE(before.voiceChoice, "Select Voice");
        ASSERT_NE(before.labels[2], "lblInstStyle: ");
        ASSERT_EQ(before.volumeChannels.size(), 16u);
        ASSERT_EQ(before.highlighted, GetParam() == Way::Back ? 1 : 0);

        TryRefused();

        EXPECT_EQ(f.messages.messages, std::vector<std::string>{refused.message});
        EXPECT_EQ(f.m.file.LoadedFile, f.folder.file("Harbour.mid"));
        EXPECT_EQ(Read(), before);
        f.messages.messages.clear();
        window->playList().Clear();
        f.m.player.PlayListIndex = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, RefusedEntry, ::testing::Values(Way::Next, Way::Back, Way::Click),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             switch (info.param) {
                             case Way::Next: return std::string("Next");
                             case Way::Back: return std::string("Back");
                             case Way::Click: return std::string("Click");
                             }
                             return std::string();
                         });

}  // namespace
}  // namespace kantibo::test
