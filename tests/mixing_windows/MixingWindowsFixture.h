/*
 * Gives each mixing-view test its own copy of the test data and one QApplication, loads a song
 * through the real loading pipeline, and hands the views services whose main-window hooks only
 * record what they are asked. SetUp copies the data tree named by KANTIBO_TEST_DATA into a
 * temporary folder, points KANTIBO_HOME at it and builds the voice lists. Load, LoadRealSong or
 * LoadBuilt must run next to fill the module m and the voice rows, and only then should a view be
 * built from Services(). Every hook shares the fixture's counters and lists, so after driving a
 * view a test reads starts, stops, reopens, shown and printed.
 */
#pragma once

// A real song (or a built one) loaded through the whole loading road, and
// the services the mixing views get from the main window, with recorders
// in place of the main window's commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DocumentSnapshot.h"
#include "core/Entry.h"
#include "foundation/FileIo.h"
#include "core/Pipeline.h"
#include "core/PreparedPlaybackFile.h"
#include "core/ReadPass.h"
#include "core/StartupLists.h"
#include "mixing/windows/MixingWindowServices.h"
#include "platform/windows/QtSettingsStore.h"
#include "playback/FileKinds.h"
#include "styles/CasmSectionReader.h"
#include "support/FakeFileDialogs.h"
#include "support/FakePlayer.h"
#include "support/ModuleSetup.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"
#include "voices/TargetVoiceList.h"
#include "voices/VoiceRowModel.h"

namespace kantibo::test {

// When this file is absent, LoadRealSong returns false and the tests that need it skip.
inline constexpr const char* kRealSong = "/usr/share/planetblupi/music/music000.mid";

// Creates the one QApplication a process may have, on first use, and never deletes it; argc and
// argv are static because QApplication keeps referring to them for its whole life.
inline void EnsureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_mixing_windows";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // left to the end of the process
}

// A picture of the window in the build tree, for a person to look at.
inline void Screenshot(QWidget& window, const char* name) {
    // The folder is made relative to the current working directory.
    QDir().mkpath("screenshots");
    window.show();
    QCoreApplication::processEvents();
    // grab() renders the window once the pending events are handled; a failed save is a non-fatal
    // expectation, so the test goes on.
    EXPECT_TRUE(window.grab().save(QString("screenshots/%1.png").arg(name)));
}

// Only top-level items are read, one string per column, so a list of 4 items and 5 columns gives 4
// rows of 5 cells; child items are ignored.
inline std::vector<std::vector<std::string>> ListRows(const QTreeWidget& list) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        std::vector<std::string> cells;
        for (int c = 0; c < list.columnCount(); ++c) cells.push_back(list.topLevelItem(i)->text(c).toStdString());
        rows.push_back(cells);
    }
    return rows;
}

// The dialogs of the pan-table editor answer from prepared paths.
class PanFileDialogs : public FakeFileDialogs {
public:
    // Records each filter asked for, in order, and returns openPath as the test set it, an empty
    // optional until then.
    std::optional<std::string> ChooseOpenFile(const std::string&, const std::string& filter) override {
        filters.push_back(filter);
        return openPath;
    }
    std::optional<std::string> ChooseSaveFileFiltered(const std::string&, const std::string&,
                                                     const std::string& filter) override {
        filters.push_back(filter);
        return savePath;
    }
    std::optional<std::string> openPath;
    std::optional<std::string> savePath;
    std::vector<std::string> filters;
};

class MixingWindows : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        const char* data = std::getenv("KANTIBO_TEST_DATA");
        ASSERT_NE(data, nullptr);
        // Each test edits its own copy, so tables it changes, such as the working pan table, never
        // reach the shared data.
        std::filesystem::copy(data, folder.path(),
                              std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        ::setenv("KANTIBO_HOME", folder.path().c_str(), 1);
        CreateVoiceLists(m);
        CreateSourceCollection(m, ui, folder.path());
        SetDefaultVolumeOptions(m);
        // Starts stopped; the start and stop hooks flip this flag.
        m.player.Stopped = true;
    }
    void TearDown() override { ::unsetenv("KANTIBO_HOME"); }

    // Loads a file as "Next" does; the voice rows follow the write pass.
    void Load(const std::string& path) {
        // The target model and voice mode are fixed before the target collection is built from
        // them.
        m.catalogue.TargetModel = "TYROS2";
        m.catalogue.VoiceMode = "Unchanged";
        VoiceComboList combo;
        CreateTargetCollection(m, ui, folder.path(), m.catalogue.TargetModel, "All Types", combo);
        // The module is captured before CurrentFile changes, and the loader gets that capture as
        // the previous document.
        DocumentSnapshot previous(m);
        m.file.CurrentFile = path;
        SetKindFlags(m.file, KindOfEntry(path));
        // An empty string means success; a fatal failure here only returns from Load, so the
        // calling test goes on unless it checks HasFatalFailure.
        ASSERT_EQ(LoadCurrentFile(m, ui, player, folder.path(), previous), "");
        // The voice rows are rebuilt from the columns and rows the recording UI collected during
        // the load.
        voiceRows.SetVoiceViewColumns(ui.columns);
        voiceRows.ClearVoiceViewRows();
        for (const auto& row : ui.rows) voiceRows.AddVoiceViewRow(row);
        // Load messages are dropped, so tests see only the messages their own actions cause.
        ui.messages.clear();
    }
    bool LoadRealSong() {
        if (!std::filesystem::exists(kRealSong)) return false;
        Load(kRealSong);
        return true;
    }
    void LoadBuilt(const std::vector<Event>& events, const char* name = "built.mid") {
        // The built song uses 480 ticks per quarter note and is written into the temporary folder
        // under name, whose path is then loaded.
        Load(WriteBytes(folder.file(name), MidiImageBuilder(480).track(events).build()));
    }

    // Each call builds a new settings store over the same settings.ini and new hooks, but all
    // hooks capture this, so every view shares the same counters and lists.
    MixingWindowServices Services() {
        MixingWindowHooks hooks;
        hooks.restoreDefaultPositions = [] { return false; };
        hooks.startPlayback = [this] {
            ++starts;
            m.player.Stopped = false;
        };
        hooks.stopPlayback = [this] {
            ++stops;
            m.player.Stopped = true;
        };
        // Counts the call, then rewrites the playback file from the current image.
        hooks.reopenPlaybackFile = [this] {
            ++reopens;
            return ReopenPlaybackFile(m, ui, player, folder.path());
        };
        hooks.loadCasmSection = [this](const std::string& section) { GetChannels(m, section); };
        hooks.showWindow = [this](const std::string& name) { shown.push_back(name); };
        hooks.printList = [this](QTreeWidget&, const std::string& title) { printed.push_back(title); };
        hooks.songTimeChanged = [this] { ShowTime(m, ui); };
        hooks.unload = [this](QWidget*) { ++unloads; };
        return MixingWindowServices{m,          ui,       folder.path(), std::make_shared<QtSettingsStore>(folder.file("settings.ini")),
                                    RereadTables, &voiceRows, &dialogs,     std::move(hooks)};
    }

    // The playback file the loader and the reopen hook write; tests compare it with the file
    // image.
    Bytes PlaybackFile() const { return ReadWholeFile(folder.file("Player.tmp")); }

    TempFolder folder;
    KantiboModule1 m;
    RecordingUiPort ui;
    FakePlayer player;
    VoiceRowModel voiceRows;
    PanFileDialogs dialogs;
    std::vector<std::string> shown;
    std::vector<std::string> printed;
    int starts = 0;
    int stops = 0;
    int reopens = 0;
    int unloads = 0;
};

}  // namespace kantibo::test
