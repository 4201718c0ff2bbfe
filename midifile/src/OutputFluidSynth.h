#pragma once

// The FluidSynth software synthesiser as a MIDI output: the default device
// of a machine with no MIDI hardware. It plays through the system's audio
// output, or, made offline, renders into the caller's buffers.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "OutputDevice.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_audio_driver_t;

namespace qz {

// Debian's alternatives name for the installed General MIDI SoundFont.
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

class FluidSynthInstrument {
public:
    // A synthesiser with no audio output, rendering on request at the given
    // sample rate; null, with the reason in `error`, when the SoundFont does
    // not load.
    static std::unique_ptr<FluidSynthInstrument> CreateOffline(const std::string& soundFont, double sampleRate,
                                                               std::string& error);
    // A synthesiser that plays through the first audio driver that opens;
    // null, with the reason in `error`, when the SoundFont does not load or
    // no audio output opens.
    static std::unique_ptr<FluidSynthInstrument> CreateWithAudio(const std::string& soundFont,
                                                                 std::string& error);
    ~FluidSynthInstrument();
    FluidSynthInstrument(const FluidSynthInstrument&) = delete;
    FluidSynthInstrument& operator=(const FluidSynthInstrument&) = delete;

    double SampleRate() const { return sampleRate_; }
    // Renders `frames` frames of interleaved 16-bit stereo (offline only).
    void Render(int16_t* interleaved, int frames);
    // Every channel back to its power-on state, every sound cut.
    void Reset();

    bool SendShort(std::span<const uint8_t> message);
    bool SendLong(std::span<const uint8_t> message);

    // An output that sends to this synthesiser; it must not outlive it.
    std::unique_ptr<MidiOutput> OpenOutput();

private:
    FluidSynthInstrument() = default;
    bool LoadSoundFont(const std::string& soundFont, std::string& error);

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_audio_driver_t* driver_ = nullptr;
    double sampleRate_ = 44100.0;
};

// Whether the SoundFont file is there to be loaded.
bool SoundFontPresent(const std::string& soundFont);

}  // namespace qz
