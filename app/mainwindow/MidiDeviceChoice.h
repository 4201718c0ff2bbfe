#pragma once

#include <string>
#include <vector>

#include "platform/MidiOutputs.h"
#include "platform/SettingsStore.h"

namespace kantibo {

// Where the chosen MIDI output is kept: by the device's name, since the
// numbers of the ALSA ports change as keyboards come and go. Empty means
// the default synthesiser.
inline constexpr const char* kMidiDeviceSection = "MidiDevice";
inline constexpr const char* kMidiDeviceKey = "Output";

// Plays go to the device from now on, and the choice is stored.
void ChooseMidiDevice(MidiOutputs& outputs, SettingsStore& store, const MidiOutputDevice& device);

// At start-up: the stored device, found again by its name among those there
// are now. A device that is gone leaves the default synthesiser. With
// nothing stored no device is listed (the library is not loaded).
void RestoreMidiDevice(MidiOutputs& outputs, SettingsStore& store);

// The place in `devices` of the device the player uses, or -1.
int CurrentMidiDeviceIndex(const std::vector<MidiOutputDevice>& devices, const MidiOutputs& outputs);

}  // namespace kantibo
