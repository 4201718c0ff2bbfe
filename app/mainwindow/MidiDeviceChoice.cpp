#include "mainwindow/MidiDeviceChoice.h"

#include <algorithm>

namespace kantibo {
namespace {

constexpr int32_t kDefaultSynthesiser = -1;

}  // namespace

void ChooseMidiDevice(MidiOutputs& outputs, SettingsStore& store, const MidiOutputDevice& device) {
    outputs.SetOutputDevice(device.id);
    store.SaveSetting(kMidiDeviceSection, kMidiDeviceKey, device.id == kDefaultSynthesiser ? "" : device.name);
}

void RestoreMidiDevice(MidiOutputs& outputs, SettingsStore& store) {
    const std::string name = store.GetSetting(kMidiDeviceSection, kMidiDeviceKey);
    if (name.empty()) return;
    const std::vector<MidiOutputDevice> devices = outputs.OutputDevices();
    auto found = std::find_if(devices.begin(), devices.end(), [&](const MidiOutputDevice& d) {
        return d.id != kDefaultSynthesiser && d.name == name;
    });
    outputs.SetOutputDevice(found == devices.end() ? kDefaultSynthesiser : found->id);
}

int CurrentMidiDeviceIndex(const std::vector<MidiOutputDevice>& devices, const MidiOutputs& outputs) {
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].id == outputs.OutputDevice()) return static_cast<int>(i);
    return -1;
}

}  // namespace kantibo
