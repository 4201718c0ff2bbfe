#pragma once

#include <QApplication>
#include <memory>
#include <vector>

#include "mainwindow/windows/frmKantibo.h"
#include "platform/windows/QtSettingsStore.h"
#include "support/MainWindowFakes.h"
#include "support/MidiImageBuilder.h"
#include "support/TempFolder.h"

namespace kantibo::test {

QApplication& App();

// A file's bytes as they are; empty when it cannot be read.
std::string ReadFileText(const std::string& path);

// A song of one 4/4 bar at 120 beats a minute: one note over the bar.
Bytes OneBarSong();

class FakeMasterVolume : public MasterVolume {
public:
    bool Open() override { return present; }
    bool FindVolumeControl() override { return present; }
    int32_t Maximum() const override { return 65535; }
    bool Set(int32_t value) override {
        values.push_back(value);
        return present;
    }
    bool present = false;
    std::vector<int32_t> values;
};

// The main window's services made of fakes, in a program folder and a
// settings file of their own.
struct MainWindowFixture {
    MainWindowFixture();
    // A run of the program that keeps its settings in `settingsFile`, as
    // each start of the program reads what the last one wrote.
    explicit MainWindowFixture(const std::string& settingsFile);

    MainWindowServices Services() {
        return {m, messages, player, settings, volume, clock, folder.path()};
    }
    // A window after its load step with no command-line file.
    std::unique_ptr<frmKantibo> LoadedWindow();
    // The same with the player idle, a keyboard model chosen and Qt's own
    // settings (those of the
    // windows that open a store of their own) kept in the fixture's folder.
    std::unique_ptr<frmKantibo> IdleWindow();
    void KeepQtSettingsHere();

    TempFolder folder;
    KantiboModule1 m;
    RecordingUiPort messages;
    FakePlayer player;
    QtSettingsStore settings;
    FakeMasterVolume volume;
    FixedClock clock;
};

}  // namespace kantibo::test
