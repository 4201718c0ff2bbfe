// The MIDI output chooser behind the Midi Device button: the devices the
// library lists, the one in use selected, and the choice kept in the
// settings store for the next start.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "mainwindow/MidiDeviceChoice.h"
#include "mainwindow/windows/frmMidiDevice.h"
#include "platform/MidiEnginePlayer.h"

namespace kantibo::test {
namespace {

class FakeOutputs : public MidiOutputs {
public:
    std::vector<MidiOutputDevice> OutputDevices() override { return devices; }
    void SetOutputDevice(int32_t id) override { current = id; }
    int32_t OutputDevice() const override { return current; }

    std::vector<MidiOutputDevice> devices;
    int32_t current = -1;
};

QStringList Rows(QWidget& chooser) {
    QStringList rows;
    auto* list = chooser.findChild<QListWidget*>("lstDevices");
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
}

class MidiDeviceWindow : public ::testing::Test {
protected:
    MidiDeviceWindow() {
        outputs.devices = {{-1, "FluidSynth synthesiser"}, {0, "PSR-S900 MIDI 1"}, {1, "Midi Through Port-0"}};
        MainWindowServices services = fixture.Services();
        services.midiOutputs = &outputs;
        window = std::make_unique<frmKantibo>(services);
        window->Form_Load({});
    }
    QWidget* ClickMidiDevice() {
        window->findChild<QToolButton*>("cmdMidiDevice")->click();
        return window->Registry().Find(kMidiDeviceWindowName);
    }

    MainWindowFixture fixture;
    FakeOutputs outputs;
    std::unique_ptr<frmKantibo> window;
};

TEST_F(MidiDeviceWindow, ListsTheDevicesAndKeepsTheChoice) {
    QWidget* chooser = ClickMidiDevice();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(Rows(*chooser), (QStringList{"FluidSynth synthesiser", "PSR-S900 MIDI 1", "Midi Through Port-0"}));
    auto* list = chooser->findChild<QListWidget*>("lstDevices");
    EXPECT_EQ(list->currentRow(), 0) << "the synthesiser is in use";

    list->setCurrentRow(1);
    chooser->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(outputs.current, 0);
    EXPECT_EQ(fixture.settings.GetSetting(kMidiDeviceSection, kMidiDeviceKey), "PSR-S900 MIDI 1");

    // Cancel changes nothing; the next showing lists afresh.
    outputs.devices.pop_back();
    chooser = ClickMidiDevice();
    EXPECT_EQ(Rows(*chooser).size(), 2);
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(0);
    chooser->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(outputs.current, 0);

    // The next start finds the keyboard again under its new number.
    FakeOutputs restarted;
    restarted.devices = {{-1, "FluidSynth synthesiser"}, {3, "PSR-S900 MIDI 1"}};
    RestoreMidiDevice(restarted, fixture.settings);
    EXPECT_EQ(restarted.current, 3);
}

TEST_F(MidiDeviceWindow, TheLibrarysOwnDevicesAreListedAndShown) {
    // The program's player with the MIDI file library beside the program.
    MidiEnginePlayer player(MakeMidiLibraryBinding());
    const std::vector<MidiOutputDevice> devices = player.OutputDevices();
    ASSERT_FALSE(devices.empty()) << "the synthesiser is always there";
    EXPECT_EQ(devices.front().id, -1);

    frmMidiDevice chooser(player, fixture.settings, window->Ui());
    chooser.show();
    QStringList names;
    for (const auto& device : devices) names << QString::fromStdString(device.name);
    EXPECT_EQ(Rows(chooser), names);
    EXPECT_EQ(chooser.findChild<QListWidget*>("lstDevices")->currentRow(), 0);
    const QPixmap picture = chooser.grab();
    EXPECT_GT(picture.width(), 200);
    EXPECT_TRUE(picture.save("midi_device_chooser.png", "PNG"));
}

TEST_F(MidiDeviceWindow, WithoutThePlayersOutputsTheButtonOpensNothing) {
    frmKantibo bare(fixture.Services());
    bare.findChild<QToolButton*>("cmdMidiDevice")->click();
    EXPECT_EQ(bare.Registry().Find(kMidiDeviceWindowName), nullptr);
}

}  // namespace
}  // namespace kantibo::test
