#pragma once

// MIDI files played through the MIDI file library's playback engine, on the
// output device the user chose: the FluidSynth synthesiser by default (the
// library's device -1), or an ALSA sequencer port such as a keyboard on USB.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MediaBackend.h"
#include "platform/MidiLibrary.h"
#include "platform/MidiOutputs.h"

namespace kantibo {

class MidiEnginePlayer : public MediaBackend, public MidiOutputs {
public:
    // Said when the output device does not open: no synthesiser sound, no
    // keyboard.
    static constexpr const char* kNoSoundDevice = "No sound device";

    // Plays through the program's binding of the library, shared with the
    // file conversions.
    explicit MidiEnginePlayer(std::shared_ptr<MidiLibraryBinding> library);
    // Plays through a binding of its own that the loader makes.
    explicit MidiEnginePlayer(MidiLibraryBinding::Loader loader);
    ~MidiEnginePlayer() override;
    MidiEnginePlayer(const MidiEnginePlayer&) = delete;
    MidiEnginePlayer& operator=(const MidiEnginePlayer&) = delete;

    std::string Open(const std::string& path) override;
    void Close() override;
    std::string Play() override;
    void Pause() override;
    void Stop() override;
    void Rewind() override {}
    int32_t LengthMs() const override;
    // The time the play has sounded: it stands still while paused.
    int32_t PositionMs() const override;
    void SetEndHandler(std::function<void()> handler) override;

    // The output devices there are now; empty when the library is missing.
    std::vector<MidiOutputDevice> OutputDevices() override;
    // The device later plays use (the default synthesiser until chosen).
    void SetOutputDevice(int32_t id) override { outputDevice_ = id; }
    int32_t OutputDevice() const override { return outputDevice_; }

private:
    const MidiLibrary* Library(std::string& error);
    void EndOfPlayback();
    static int32_t OnBeat(void* user, int32_t bar, int32_t beat);
    static int32_t OnText(void* user, char* text);

    std::shared_ptr<MidiLibraryBinding> binding_;
    const MidiLibrary* library_ = nullptr;  // once bound
    MIDIFile* file_ = nullptr;
    QZ_PLAY_MONITOR_CALLBACKS monitor_{};
    int32_t outputDevice_ = -1;
    int32_t lengthMs_ = 0;
    bool paused_ = false;
    // The engine's own clock runs on through a pause; the time spent paused
    // is taken off, and while paused the position stays where it was.
    int32_t positionAtPause_ = 0;
    std::chrono::steady_clock::time_point pausedSince_;
    int64_t pausedMs_ = 0;
    // Set from the start of a play to its end; the end arrives on the
    // playback thread.
    std::atomic<bool> started_{false};
    std::atomic<bool> stopping_{false};
    std::mutex handlerMutex_;
    std::function<void()> endHandler_;
};

}  // namespace kantibo
