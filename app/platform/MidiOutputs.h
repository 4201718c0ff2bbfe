#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kantibo {

struct MidiOutputDevice {
    int32_t id = 0;  // -1 the default synthesiser, 0 on the ALSA ports
    std::string name;
};

// The MIDI output devices the player can play on, and the one it uses.
class MidiOutputs {
public:
    virtual ~MidiOutputs() = default;
    // The devices there are now; empty when none can be listed.
    virtual std::vector<MidiOutputDevice> OutputDevices() = 0;
    // The device later plays use.
    virtual void SetOutputDevice(int32_t id) = 0;
    virtual int32_t OutputDevice() const = 0;
};

}  // namespace kantibo
