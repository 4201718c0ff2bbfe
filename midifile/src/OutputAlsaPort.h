#pragma once

// Output ports of the ALSA sequencer (a keyboard on USB, a synthesiser
// program), reached through RtMidi. A machine without the sequencer (no
// sound hardware) simply has no ports.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OutputDevice.h"

namespace qz {

// The sequencer's output ports, numbered from 0 in the sequencer's order.
std::vector<OutputPort> AlsaOutputPorts();

// Opens port `index`: QZ_ERR_NONE, QZ_ERR_MIDI_DEVICE, QZ_ERR_MEMORY or
// QZ_ERR_PLAY, with the reason in `error`.
uint32_t OpenAlsaPort(int32_t index, std::unique_ptr<MidiOutput>& output, std::string& error);

}  // namespace qz
