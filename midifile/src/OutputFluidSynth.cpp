/*
 * Wraps FluidSynth as an instrument and as a MIDI output. Both factories make settings, then start
 * a synth and load the SoundFont. After that they either fix the sample rate for offline rendering
 * or try audio drivers until one opens. FluidSynth's log is routed, once per process, into a
 * mutex-guarded string so that failures can quote its last message. OpenOutput resets the synth
 * and hands out a thin MidiOutput that forwards raw MIDI bytes to SendShort and SendLong.
 */
#include "OutputFluidSynth.h"

#include <fluidsynth.h>
#include <sys/stat.h>

#include <mutex>
#include <vector>

#include "OutputAlsaQuiet.h"

namespace qz {
namespace {

// FluidSynth logs to stderr unless told otherwise; the library prints
// nothing, so its messages are kept here and the last error goes into the
// caller's error text.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& LastLogError() {
    static std::string text;
    return text;
}

void KeepLogMessage(int level, const char* message, void*) {
    // Only panic, error and warning messages are kept; info and debug messages, and null texts,
    // are dropped. Each kept message replaces the previous one.
    if (level > FLUID_WARN || !message) return;
    std::lock_guard lock(LogMutex());
    LastLogError() = message;
}

void QuietFluidSynthLog() {
    static std::once_flag once;
    // call_once installs the handlers a single time, whichever factory runs first and on whatever
    // thread.
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, KeepLogMessage, nullptr);
    });
}

std::string TakeLogError() {
    std::lock_guard lock(LogMutex());
    // Clearing after the move leaves the store empty, so an old message never shows up in a later
    // error.
    std::string text = std::move(LastLogError());
    LastLogError().clear();
    return text;
}

void CollectDriverName(void* data, const char*, const char* option) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(option);
}

// The audio drivers worth trying, the configured default first. Drivers
// that write files or start servers of their own are left out.
std::vector<std::string> AudioDriversToTry(fluid_settings_t* settings) {
    std::vector<std::string> available;
    fluid_settings_foreach_option(settings, "audio.driver", &available, CollectDriverName);
    std::vector<std::string> order;
    char* configured = nullptr;
    if (fluid_settings_dupstr(settings, "audio.driver", &configured) == FLUID_OK && configured) {
        order.emplace_back(configured);
        fluid_free(configured);
    }
    // A fallback is added only if FluidSynth lists it and it is not already in the order. For
    // example, a configured "alsa" with "pulseaudio" and "alsa" available gives alsa, then
    // pulseaudio.
    for (const char* name : {"pulseaudio", "pipewire", "alsa", "sdl2"}) {
        bool listed = false;
        for (const std::string& a : available) listed = listed || a == name;
        bool tried = false;
        for (const std::string& o : order) tried = tried || o == name;
        if (listed && !tried) order.emplace_back(name);
    }
    return order;
}

class FluidSynthOutput : public MidiOutput {
public:
    explicit FluidSynthOutput(FluidSynthInstrument& instrument) : instrument_(instrument) {}
    bool SendShort(std::span<const uint8_t> message) override { return instrument_.SendShort(message); }
    bool SendLong(std::span<const uint8_t> message) override { return instrument_.SendLong(message); }

private:
    FluidSynthInstrument& instrument_;
};

}  // namespace

bool SoundFontPresent(const std::string& soundFont) {
    struct stat info {};
    return ::stat(soundFont.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::unique_ptr<FluidSynthInstrument> FluidSynthInstrument::CreateOffline(const std::string& soundFont,
                                                                          double sampleRate, std::string& error) {
    QuietFluidSynthLog();
    std::unique_ptr<FluidSynthInstrument> instrument(new FluidSynthInstrument);
    instrument->settings_ = new_fluid_settings();
    if (!instrument->settings_) {
        error = "FluidSynth could not be set up";
        return nullptr;
    }
    // The rate goes into the settings before LoadSoundFont creates the synth from them.
    fluid_settings_setnum(instrument->settings_, "synth.sample-rate", sampleRate);
    instrument->sampleRate_ = sampleRate;
    if (!instrument->LoadSoundFont(soundFont, error)) return nullptr;
    return instrument;
}

std::unique_ptr<FluidSynthInstrument> FluidSynthInstrument::CreateWithAudio(const std::string& soundFont,
                                                                            std::string& error) {
    QuietFluidSynthLog();
    std::unique_ptr<FluidSynthInstrument> instrument(new FluidSynthInstrument);
    instrument->settings_ = new_fluid_settings();
    if (!instrument->settings_) {
        error = "FluidSynth could not be set up";
        return nullptr;
    }
    if (!instrument->LoadSoundFont(soundFont, error)) return nullptr;
    double rate = 44100.0;
    // The rate is read back from the settings; 44100 stays only if that read fails.
    fluid_settings_getnum(instrument->settings_, "synth.sample-rate", &rate);
    instrument->sampleRate_ = rate;
    // ALSA's own error printing is silenced while the drivers are probed.
    QuietAlsa quiet;
    for (const std::string& driver : AudioDriversToTry(instrument->settings_)) {
        fluid_settings_setstr(instrument->settings_, "audio.driver", driver.c_str());
        instrument->driver_ = new_fluid_audio_driver(instrument->settings_, instrument->synth_);
        if (instrument->driver_) {
            // Messages logged by drivers that failed before this one are discarded.
            TakeLogError();
            return instrument;
        }
    }
    // The detail is the last message FluidSynth logged during the attempts, if any.
    const std::string detail = TakeLogError();
    error = "No sound device: FluidSynth found no audio output" + (detail.empty() ? "" : " (" + detail + ")");
    return nullptr;
}

bool FluidSynthInstrument::LoadSoundFont(const std::string& soundFont, std::string& error) {
    synth_ = new_fluid_synth(settings_);
    if (!synth_) {
        error = "FluidSynth could not be started";
        return false;
    }
    // The 1 asks FluidSynth to reset presets after loading. The logged message is discarded
    // because the error text already names the file.
    if (!SoundFontPresent(soundFont) || fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
        TakeLogError();
        error = "The SoundFont " + soundFont + " could not be loaded";
        return false;
    }
    return true;
}

FluidSynthInstrument::~FluidSynthInstrument() {
    // Tear-down runs driver, then synth, then settings, the reverse of creation.
    if (driver_) delete_fluid_audio_driver(driver_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

void FluidSynthInstrument::Render(int16_t* interleaved, int frames) {
    if (frames <= 0) return;
    // Left samples go to even indexes and right samples to odd ones, each stepping by 2. For
    // example, 3 frames fill 6 values: L R L R L R.
    fluid_synth_write_s16(synth_, frames, interleaved, 0, 2, interleaved, 1, 2);
}

void FluidSynthInstrument::Reset() { fluid_synth_system_reset(synth_); }

bool FluidSynthInstrument::SendShort(std::span<const uint8_t> message) {
    if (message.empty()) return false;
    const uint8_t status = message[0];
    const int channel = status & 0x0F;
    // A missing data byte reads as 0 and the top bit is masked off, so even a 1-byte message is
    // dispatched.
    const int data1 = message.size() > 1 ? message[1] & 0x7F : 0;
    const int data2 = message.size() > 2 ? message[2] & 0x7F : 0;
    // The synthesiser's own refusals (a note off for a note that no longer
    // sounds, a program the SoundFont lacks) are not failures of the device.
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, channel, data1); break;
    case 0x90: fluid_synth_noteon(synth_, channel, data1, data2); break;
    case 0xA0: fluid_synth_key_pressure(synth_, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(synth_, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(synth_, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, channel, data1); break;
    // The 14-bit bend is LSB + 128 × MSB: bytes 0x00, 0x40 give 8192.
    case 0xE0: fluid_synth_pitch_bend(synth_, channel, data1 + data2 * 128); break;
    default: break;  // system common and real-time messages mean nothing to it
    }
    return true;
}

bool FluidSynthInstrument::SendLong(std::span<const uint8_t> message) {
    // FluidSynth takes the bytes between 0xF0 and 0xF7.
    if (message.size() < 2 || message.front() != 0xF0) return false;
    // For F0 a b c F7 (5 bytes), length is 3 and the bytes a b c are passed. Without a closing F7,
    // every byte after F0 goes. The null response arguments ask for no reply.
    size_t length = message.size() - 1;
    if (message.back() == 0xF7) --length;
    fluid_synth_sysex(synth_, reinterpret_cast<const char*>(message.data() + 1), static_cast<int>(length), nullptr,
                      nullptr, nullptr, 0);
    return true;
}

std::unique_ptr<MidiOutput> FluidSynthInstrument::OpenOutput() {
    // Each output starts from a reset synth, so notes and controller settings left by an earlier
    // output do not carry over.
    Reset();
    return std::make_unique<FluidSynthOutput>(*this);
}

}  // namespace qz
