#include "OutputAlsaPort.h"

#include <RtMidi.h>

#include "OutputAlsaQuiet.h"
#include "QZ_midifile.h"

namespace qz {
namespace {

constexpr const char* kClientName = "Kantibo";

// Whether the sequencer opens at all. RtMidi prints its driver errors
// before throwing them, and the library prints nothing, so a machine without
// the sequencer is recognised here, quietly, before RtMidi is asked.
bool SequencerPresent() {
    QuietAlsa quiet;
    snd_seq_t* sequencer = nullptr;
    const bool present = snd_seq_open(&sequencer, "default", SND_SEQ_OPEN_OUTPUT, 0) >= 0;
    if (present) snd_seq_close(sequencer);
    return present;
}

// RtMidi reports errors through this once it is constructed, in place of
// printing or throwing them.
struct ErrorSink {
    RtMidiError::Type type = RtMidiError::WARNING;
    std::string text;
    bool failed() const { return type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING; }
    static void Keep(RtMidiError::Type type, const std::string& text, void* user) {
        auto* sink = static_cast<ErrorSink*>(user);
        if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) return;
        sink->type = type;
        sink->text = text;
    }
};

uint32_t CodeFor(RtMidiError::Type type) {
    switch (type) {
    case RtMidiError::NO_DEVICES_FOUND:
    case RtMidiError::INVALID_DEVICE:
    case RtMidiError::INVALID_PARAMETER: return QZ_ERR_MIDI_DEVICE;
    case RtMidiError::MEMORY_ERROR: return QZ_ERR_MEMORY;
    default: return QZ_ERR_PLAY;
    }
}

class AlsaPortOutput : public MidiOutput {
public:
    AlsaPortOutput(std::unique_ptr<RtMidiOut> port, std::unique_ptr<ErrorSink> sink)
        : port_(std::move(port)), sink_(std::move(sink)) {}
    ~AlsaPortOutput() override { port_->closePort(); }

    bool SendShort(std::span<const uint8_t> message) override { return Send(message); }
    bool SendLong(std::span<const uint8_t> message) override { return Send(message); }

private:
    bool Send(std::span<const uint8_t> message) {
        sink_->type = RtMidiError::WARNING;
        port_->sendMessage(message.data(), message.size());
        return !sink_->failed();
    }

    std::unique_ptr<RtMidiOut> port_;
    std::unique_ptr<ErrorSink> sink_;
};

// A sequencer client, or null (with the reason) when there is none.
std::unique_ptr<RtMidiOut> MakeClient(ErrorSink* sink, std::string& error) {
    if (!SequencerPresent()) {
        error = "No ALSA sequencer on this machine";
        return nullptr;
    }
    try {
        auto client = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, kClientName);
        client->setErrorCallback(&ErrorSink::Keep, sink);
        return client;
    } catch (const RtMidiError& e) {
        error = e.getMessage();
        return nullptr;
    }
}

}  // namespace

std::vector<OutputPort> AlsaOutputPorts() {
    std::vector<OutputPort> ports;
    ErrorSink sink;
    std::string error;
    auto client = MakeClient(&sink, error);
    if (!client) return ports;
    const unsigned count = client->getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        std::string name = client->getPortName(i);
        if (sink.failed()) break;
        ports.push_back({static_cast<int32_t>(i), DeviceName(name)});
    }
    return ports;
}

uint32_t OpenAlsaPort(int32_t index, std::unique_ptr<MidiOutput>& output, std::string& error) {
    auto sink = std::make_unique<ErrorSink>();
    auto client = MakeClient(sink.get(), error);
    if (!client) return QZ_ERR_MIDI_DEVICE;
    // An empty list must not reach openPort: some RtMidi back ends crash on it.
    if (index < 0 || static_cast<unsigned>(index) >= client->getPortCount()) {
        error = "No MIDI output port " + std::to_string(index);
        return QZ_ERR_MIDI_DEVICE;
    }
    client->openPort(static_cast<unsigned>(index), kClientName);
    if (sink->failed() || !client->isPortOpen()) {
        error = sink->text.empty() ? "The MIDI output port could not be opened" : sink->text;
        return CodeFor(sink->type);
    }
    output = std::make_unique<AlsaPortOutput>(std::move(client), std::move(sink));
    return QZ_ERR_NONE;
}

}  // namespace qz
