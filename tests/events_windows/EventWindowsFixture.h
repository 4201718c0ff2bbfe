/*
 * Shared setup for the event-window tests: it builds one window's services from fake dialogs, a
 * settings store and recording hooks, and lets each test load a song image and then inspect what
 * the window asked and reported. Services() wires inputBox to pop the answers queue and log each
 * prompt as title, prompt and preset answer, while unload only counts calls. Load sets both the
 * original and the file image and both file names, so a window sees a song that is loaded and
 * unchanged. Tests fill answers before triggering a command that asks, and read prompts, unloads
 * and ui afterwards.
 */
#pragma once

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "core/ReadPass.h"
#include "core/TrackRebuilder.h"
#include "lvprint_windows/LvprintFixtures.h"
#include "events/windows/EventWindowServices.h"
#include "platform/windows/QtSettingsStore.h"
#include "support/FakeFileDialogs.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo::test {

// One application for every test, the printer's tests' own.
inline void EnsureApplication() { orvik::test::App(); }

// The save dialog of the text export answers with `chosenPath`.
class ExportDialogs : public FakeFileDialogs {
public:
    std::optional<std::string> ChooseSaveFileFiltered(const std::string& startFolder, const std::string& presetName,
                                                     const std::string& filter) override {
        // Each call is logged as start folder, preset name and filter, so a test can check the
        // name the export suggested.
        filtered.push_back({startFolder, presetName, filter});
        // Returned unchanged, so the test decides where the export goes before it runs the
        // command.
        return chosenPath;
    }
    std::vector<std::vector<std::string>> filtered;
};

// State, recorders and hooks for one window under test: input boxes answer
// from a queue (Cancel when it is empty) and every unload is counted.
struct EventWindowFixture {
    EventWindowFixture() {
        EnsureApplication();
        // The settings file lives in this fixture's own TempFolder, so window positions saved by
        // one fixture are not read by another.
        store = std::make_unique<QtSettingsStore>(folder.file("settings.ini"));
    }

    EventWindowServices Services() {
        EventWindowServices services{m, ui};
        services.positions = store.get();
        services.dialogs = &dialogs;
        services.inputBox = [this](QWidget*, const std::string& title, const std::string& prompt,
                                   const std::string& answer) -> std::optional<std::string> {
            prompts.push_back({title, prompt, answer});
            // An empty queue answers like Cancel, so a command that asks more often than the test
            // planned gets nullopt rather than stale text.
            if (answers.empty()) return std::nullopt;
            auto next = answers.front();
            answers.pop_front();
            return next;
        };
        services.unload = [this](QWidget*) { ++unloads; };
        // The table reread runs a Read pass of ProcessMidiTrack on the same state, the call the
        // tests also use to prepare songs.
        services.rereadTables = [](KantiboModule1& state, UiPort& port) { ProcessMidiTrack(state, port, PassMode::Read); };
        services.xfChordsToLyrics = [](KantiboModule1& state, UiPort& port, bool toKeyC) {
            AddEvents(state, port, "xfToLyrics", toKeyC);
        };
        return services;
    }

    // The default name gives "demo" as the song's base name, which the text-export test expects as
    // the preset name.
    void Load(const Bytes& image, const std::string& currentFile = "/songs/demo.mid") {
        m.image.OriginalImage = ByteImage(image);
        m.image.FileImage = ByteImage(image);
        m.file.CurrentFile = currentFile;
        m.file.LoadedFile = currentFile;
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
    ExportDialogs dialogs;
    std::unique_ptr<QtSettingsStore> store;
    std::deque<std::optional<std::string>> answers;
    std::vector<std::vector<std::string>> prompts;
    int unloads = 0;
};

// The file is read in binary so CR LF pairs and code-page bytes compare exactly; a file that
// cannot be opened yields empty Bytes.
inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace kantibo::test
