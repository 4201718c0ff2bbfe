/*
 * Puts together the machine's outputs and lets a test swap them out. SystemOutputProvider lists
 * and opens FluidSynth and the ALSA ports. CurrentOutputs hands out the installed provider, or
 * else the single system provider. UseOutputs installs or removes a replacement under a
 * process-wide mutex.
 */
#include "OutputDevice.h"

#include <mutex>

#include "OutputAlsaPort.h"
#include "OutputFluidSynth.h"
#include "QZ_midifile.h"

namespace qz {
namespace {

constexpr const char* kSynthesiserName = "FluidSynth (General MIDI)";

class SystemOutputProvider : public OutputProvider {
public:
    std::vector<OutputPort> Ports() override {
        std::vector<OutputPort> alsa = AlsaOutputPorts();
        std::vector<OutputPort> ports;
        // Device -1 is listed first. It is named after FluidSynth when the SoundFont file exists,
        // otherwise after the first ALSA port; with neither, -1 is absent and only the ALSA ports
        // follow.
        if (SoundFontPresent(kDefaultSoundFont))
            ports.push_back({-1, kSynthesiserName});
        else if (!alsa.empty())
            ports.push_back({-1, alsa.front().name});
        ports.insert(ports.end(), alsa.begin(), alsa.end());
        return ports;
    }

    uint32_t Open(int32_t id, std::unique_ptr<MidiOutput>& output) override {
        std::lock_guard lock(mutex_);
        lastError_.clear();
        if (id == -1 && SoundFontPresent(kDefaultSoundFont)) return OpenSynthesiser(output);
        // Without the SoundFont, -1 opens ALSA port 0, the same port whose name it was listed
        // under.
        return OpenAlsaPort(id == -1 ? 0 : id, output, lastError_);
    }

    std::string LastOpenError() const override {
        std::lock_guard lock(mutex_);
        return lastError_;
    }

private:
    // The synthesiser loads its SoundFont once and keeps its audio output
    // open for the life of the process, so a play starts at once.
    uint32_t OpenSynthesiser(std::unique_ptr<MidiOutput>& output) {
        // A failed creation leaves synthesiser_ null, so the next Open tries again;
        // CreateWithAudio writes the reason into lastError_.
        if (!synthesiser_) synthesiser_ = FluidSynthInstrument::CreateWithAudio(kDefaultSoundFont, lastError_);
        if (!synthesiser_) return QZ_ERR_PLAY;
        output = synthesiser_->OpenOutput();
        return QZ_ERR_NONE;
    }

    mutable std::mutex mutex_;
    std::unique_ptr<FluidSynthInstrument> synthesiser_;
    std::string lastError_;
};

std::mutex& ProviderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<OutputProvider>& InstalledProvider() {
    static std::shared_ptr<OutputProvider> provider;
    return provider;
}

}  // namespace

std::shared_ptr<OutputProvider> SystemOutputs() {
    static const std::shared_ptr<OutputProvider> system = std::make_shared<SystemOutputProvider>();
    return system;
}

std::shared_ptr<OutputProvider> CurrentOutputs() {
    std::lock_guard lock(ProviderMutex());
    const auto& installed = InstalledProvider();
    return installed ? installed : SystemOutputs();
}

void UseOutputs(std::shared_ptr<OutputProvider> provider) {
    std::lock_guard lock(ProviderMutex());
    InstalledProvider() = std::move(provider);
}

// A 40-character name keeps its first 31 characters; shorter names are returned whole.
std::string DeviceName(const std::string& name) { return name.substr(0, 31); }

}  // namespace qz
