#pragma once

// The main window's services as fakes, with a play list of real files in a
// temporary folder: the state record, the recorded windows, a player whose
// reports the test delivers, and the play list's dialogs.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FileIo.h"
#include "foundation/ModuleState.h"
#include "mainwindow/PlaybackCompletion.h"
#include "playback/CommandContext.h"
#include "playback/Dispatchers.h"
#include "playback/PlayList.h"
#include "support/FakeFileDialogs.h"
#include "support/MainWindowFakes.h"
#include "support/MidiImageBuilder.h"
#include "support/ModuleSetup.h"
#include "support/StyleImageBuilder.h"
#include "support/TempFolder.h"

namespace kantibo::test {

// The labels and gauges of the main window, the play list as processing
// sees it (the selected row of the real list) and the pointer.
class PlaybackUi : public RecordingWindowUi {
public:
    explicit PlaybackUi(const PlayList& list) : list_(list) {}
    void SetHideFileDetails(bool hide) override { hideDetails = hide; }
    // Runs once behind the next message, as the main window's timers run
    // while a box is up (the mailbox handing over a file, say).
    void ShowMessage(const std::string& text) override {
        RecordingWindowUi::ShowMessage(text);
        if (auto run = std::exchange(whileNextMessageIsUp, nullptr)) run();
    }
    std::function<void()> whileNextMessageIsUp;
    std::optional<PlayListRowKey> SelectedPlayListRow() override {
        if (const auto selected = list_.Selected()) return list_.KeyOf(*selected);
        return std::nullopt;
    }
    std::optional<int> PlayListRowNumber(PlayListRowKey row) override {
        if (const auto index = list_.IndexOf(row)) return static_cast<int>(*index + 1);
        return std::nullopt;
    }
    int PlayListRowCount() override { return static_cast<int>(list_.Count()); }

private:
    const PlayList& list_;
};

// View windows that record what is unloaded, in order.
class UnloadingViews : public FakeViewWindows {
public:
    void Unload(const std::string& name) override {
        if (loaded.erase(name)) unloaded.push_back(name);
    }
    std::vector<std::string> unloaded;
};

// The play list's open and save dialogs answer from queues: an empty
// answer is a cancel.
class PlayListDialogs : public FakeFileDialogs {
public:
    std::optional<std::string> ChooseSaveFileFiltered(const std::string& startFolder, const std::string& presetName,
                                                     const std::string& filter) override {
        saveDialogs.push_back(startFolder + "|" + presetName + "|" + filter);
        return chosenPath;
    }
    std::optional<std::string> ChooseOpenFile(const std::string& startFolder, const std::string& filter) override {
        openDialogs.push_back(startFolder + "|" + filter);
        return openPath;
    }
    std::vector<std::string> ChooseOpenFiles(const std::string& title, const std::string& startFolder,
                                             const std::string& filter) override {
        openDialogs.push_back(title + "|" + startFolder + "|" + filter);
        return openPaths;
    }
    std::optional<std::string> openPath;
    std::vector<std::string> openPaths;
    std::vector<std::string> saveDialogs;
    std::vector<std::string> openDialogs;
};

// Remembers which file each "open" opened.
class OpeningPlayer : public FakePlayer {
public:
    PlayerResult SendCommand(PlayerCommand command) override {
        if (command == PlayerCommand::Open) opened.push_back(fileName);
        return FakePlayer::SendCommand(command);
    }
    std::vector<std::string> opened;
};

struct PlaybackFixture {
    PlaybackFixture() {
        ChooseModel(m, "TYROS", "Unchanged");
        SetDefaultVolumes(m);
        m.player.Stopped = true;
    }

    // Wires the player's reports to the main window's completion handler,
    // as the main window does, and makes the player report as a real one.
    void WireCompletion() {
        player.simulate = true;
        player.SetDoneHandler([this](int code) { OnPlayerDone(m, ctx, code); });
    }

    std::string Write(const std::string& name, const Bytes& bytes) const { return WriteBytes(folder.file(name), bytes); }

    // Appends a row for the file, numbered by its position, details hidden.
    void Add(const std::string& path) {
        WriteListView(m, ctx, path, static_cast<int>(playList.Count()) + 1, true);
    }

    std::string PlayerTmp() const { return folder.file("Player.tmp"); }

    TempFolder folder;
    KantiboModule1 m;
    PlayList playList;
    PlaybackUi ui{playList};
    OpeningPlayer player;
    RecordingMainWindowPort window;
    UnloadingViews views;
    FixedClock clock;
    PlayListDialogs dialogs;
    CommandContext ctx{ui, player, playList, window, views, clock, folder.path(), &dialogs};
};

// A song of ten 4/4 measures at 120 beats per minute (20 seconds).
inline Bytes TenMeasureSong() {
    return MidiImageBuilder(480)
        .track({Tempo(0, 500000), TimeSignature(0, 4, 2), NoteOn(0, 0, 60, 100), NoteOff(19199, 0, 60),
                EndOfTrack()})
        .build();
}

// A style with the four Main sections and a CASM naming them.
inline Bytes FourSectionStyle(const std::string& sections = "Main A,Main B,Main C,Main D") {
    return StyleImage({Tempo(0, 500000), TimeSignature(0, 4, 2), Marker(0, "Main A"), NoteOn(0, 0, 60, 100),
                       NoteOff(480, 0, 60), Marker(0, "Main B"), Marker(0, "Main C"), Marker(0, "Main D"),
                       EndOfTrack(7200)},
                      {Casm({Cseg({Sdec(sections), Ctab({})})})});
}

// Enough of a WAV file for the play list: the player reads it, not the program.
inline Bytes WaveBytes() {
    Bytes bytes = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E'};
    bytes.resize(44, 0);
    return bytes;
}

}  // namespace kantibo::test
