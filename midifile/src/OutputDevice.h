#pragma once

// MIDI output devices. The playback engine only knows MidiOutput; which
// device stands behind it (the FluidSynth software synthesiser, an ALSA
// sequencer port, a recorder) is the business of an OutputProvider.
//
// Device numbers: -1 is the default synthesiser (the "mapper"): FluidSynth
// with the system's General MIDI SoundFont when it is there, else the first
// ALSA port. 0 to n-1 are the ALSA sequencer's output ports. A process uses
// the system's devices unless a test installs its own provider.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qz {

// One opened output; destroying it closes the device. Sends come from the
// playback thread, one at a time.
class MidiOutput {
public:
    virtual ~MidiOutput() = default;
    // A channel or system message of one to four bytes; false when the
    // device refused it.
    virtual bool SendShort(std::span<const uint8_t> message) = 0;
    // A system-exclusive message, 0xF0 to 0xF7.
    virtual bool SendLong(std::span<const uint8_t> message) = 0;
};

struct OutputPort {
    int32_t id = 0;
    std::string name;  // at most 31 characters
};

class OutputProvider {
public:
    virtual ~OutputProvider() = default;
    // The devices that answer now, in ascending order of number.
    virtual std::vector<OutputPort> Ports() = 0;
    // Opens device `id`: QZ_ERR_NONE with `output` set, or
    // QZ_ERR_MIDI_DEVICE (no such device), QZ_ERR_ALLOCATED_DEVICE (in use),
    // QZ_ERR_MEMORY or QZ_ERR_PLAY (any other failure, such as no audio
    // output for the synthesiser).
    virtual uint32_t Open(int32_t id, std::unique_ptr<MidiOutput>& output) = 0;
    // Why the last Open failed, in words; "" after a success.
    virtual std::string LastOpenError() const = 0;
};

// The machine's devices.
std::shared_ptr<OutputProvider> SystemOutputs();

// The provider playback uses: the system's, or the one a test installed
// (null puts the system's back).
std::shared_ptr<OutputProvider> CurrentOutputs();
void UseOutputs(std::shared_ptr<OutputProvider> provider);

// Names go into 32-byte records: at most 31 characters.
std::string DeviceName(const std::string& name);

}  // namespace qz
