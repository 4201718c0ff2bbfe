#include <gtest/gtest.h>

#include "mainwindow/MidiDeviceChoice.h"
#include "support/FakeSettingsStore.h"

namespace kantibo {
namespace {

class FakeOutputs : public MidiOutputs {
public:
    std::vector<MidiOutputDevice> OutputDevices() override {
        ++listings;
        return devices;
    }
    void SetOutputDevice(int32_t id) override { current = id; }
    int32_t OutputDevice() const override { return current; }

    std::vector<MidiOutputDevice> devices = {{-1, "FluidSynth"}, {0, "USB Keyboard"}, {1, "Midi Through"}};
    int32_t current = -1;
    int listings = 0;
};

TEST(MidiDeviceChoice, IsKeptByNameAndFoundAgainAtTheNextStart) {
    test::FakeSettingsStore settings;
    FakeOutputs before;
    ChooseMidiDevice(before, settings, before.devices[2]);
    EXPECT_EQ(before.current, 1);
    EXPECT_EQ(settings.GetSetting(kMidiDeviceSection, kMidiDeviceKey), "Midi Through");

    // The ports are numbered afresh: the keyboard is gone.
    FakeOutputs after;
    after.devices = {{-1, "FluidSynth"}, {0, "Midi Through"}};
    RestoreMidiDevice(after, settings);
    EXPECT_EQ(after.current, 0);
    EXPECT_EQ(CurrentMidiDeviceIndex(after.devices, after), 1);
}

TEST(MidiDeviceChoice, TheSynthesiserIsTheDefaultAndNeedsNoListing) {
    test::FakeSettingsStore settings;
    FakeOutputs outputs;
    outputs.current = 0;
    ChooseMidiDevice(outputs, settings, outputs.devices[0]);
    EXPECT_EQ(outputs.current, -1);
    EXPECT_EQ(settings.GetSetting(kMidiDeviceSection, kMidiDeviceKey), "");

    FakeOutputs atStart;
    RestoreMidiDevice(atStart, settings);
    EXPECT_EQ(atStart.listings, 0) << "nothing stored: the library is not loaded at start-up";
    EXPECT_EQ(atStart.current, -1);
}

TEST(MidiDeviceChoice, ADeviceThatIsGoneLeavesTheSynthesiser) {
    test::FakeSettingsStore settings;
    settings.SaveSetting(kMidiDeviceSection, kMidiDeviceKey, "PSR Keyboard");
    FakeOutputs outputs;
    outputs.current = 1;
    RestoreMidiDevice(outputs, settings);
    EXPECT_EQ(outputs.current, -1);
    EXPECT_EQ(CurrentMidiDeviceIndex(outputs.devices, outputs), 0);
    EXPECT_EQ(CurrentMidiDeviceIndex({}, outputs), -1);
}

}  // namespace
}  // namespace kantibo
