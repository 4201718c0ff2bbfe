#pragma once

// A voice view on its own: the state record, the application's voice rows
// and voice choice, a fake player and a program folder with the shipped
// data files; the edit hooks run the real pipeline passes and record the
// stop, as the main window's would.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/DocumentSnapshot.h"
#include "core/Pipeline.h"
#include "core/PreparedPlaybackFile.h"
#include "core/ReadPass.h"
#include "core/StartupLists.h"
#include "platform/windows/QtSettingsStore.h"
#include "support/FakePlayer.h"
#include "support/MidiImageBuilder.h"
#include "support/RealSongs.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"
#include "voices/TargetVoiceList.h"
#include "voices/VoiceRowModel.h"
#include "voices/windows/VoiceWindowServices.h"

namespace kantibo::test {

inline QApplication& Application() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int argc = 1;
    static char name[] = "test_voices_windows";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}


struct VoiceWindowsFixture {
    VoiceWindowsFixture() : store(folder.file("settings.ini")) {
        Application();
        const char* data = std::getenv("KANTIBO_TEST_DATA");
        if (data) std::filesystem::copy(data, folder.path(),
                                      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // The conversion to one track keeps its copy in the program folder.
        ::setenv("KANTIBO_HOME", folder.path().c_str(), 1);
        CreateVoiceLists(m);
        CreateSourceCollection(m, ui, folder.path());
        m.catalogue.TargetModel = "TYROS2";
        m.catalogue.VoiceMode = "Panel+XG";
        CreateTargetCollection(m, ui, folder.path(), m.catalogue.TargetModel, "All Types", catalogue);
        m.player.Stopped = true;
    }
    ~VoiceWindowsFixture() { ::unsetenv("KANTIBO_HOME"); }

    VoiceWindowServices Services() {
        VoiceWindowServices services(m, port, rows, catalogue, folder.path());
        services.positions = &store;
        services.restoreDefaultPositions = [this] { return defaultPositions; };
        services.edits.stopPlayback = [this] { calls.push_back("stop"); };
        services.edits.reopenPlaybackFile = [this] {
            calls.push_back("reopen");
            ReopenPlaybackFile(m, ui, player, folder.path());
        };
        services.edits.preparePlaybackFile = [this] {
            calls.push_back("prepare");
            prepareMidi(m, ui, player, folder.path());
        };
        services.edits.reread = RereadTables;
        services.edits.shiftedReread = [](KantiboModule1& state, UiPort& port, int semitones) {
            TrackPassSettings settings;
            settings.SemitoneShift = semitones;
            ProcessMidiTrack(state, port, PassMode::Read, settings);
        };
        services.showWindow = [this](const std::string& name) { shown.push_back(name); };
        services.unloadWindow = [this](const std::string& name) { unloaded.push_back(name); };
        services.unload = [this](QWidget* window) { unloaded.push_back(window->objectName().toStdString()); };
        return services;
    }

    // Loads a file as every loader does (read, one track, processing,
    // playback file); "" or "failed".
    std::string LoadSong(const std::string& path) {
        DocumentSnapshot previous(m);
        m.file.CurrentFile = path;
        m.file.IsAudio = m.file.IsPad = false;
        m.file.IsStyle = path.ends_with(".sty");
        return LoadCurrentFile(m, port, player, folder.path(), previous);
    }

    // Writes the bytes to the folder and loads them.
    std::string LoadBytes(const Bytes& bytes, const std::string& name = "song.mid") {
        return LoadSong(WriteBytes(folder.file(name), bytes));
    }

    template <typename Widget>
    static Widget* Find(QWidget& window, const char* name) {
        auto* widget = window.findChild<Widget*>(name);
        if (!widget) ADD_FAILURE() << "no control " << name;
        return widget;
    }

    // Grabs the window to a PNG in the build tree, for a look by eye.
    static void Snapshot(QWidget& window, const std::string& name) {
        window.show();
        QApplication::processEvents();
        window.grab().save(QString::fromStdString(name + ".png"));
    }

    TempFolder folder;
    KantiboModule1 m;
    RecordingUiPort ui;
    VoiceRowModel rows;
    UiPort port{ui, ui, ui, rows, ui};
    VoiceComboList catalogue;
    FakePlayer player;
    QtSettingsStore store;
    bool defaultPositions = false;
    std::vector<std::string> calls;
    std::vector<std::string> shown;
    std::vector<std::string> unloaded;
};

}  // namespace kantibo::test
