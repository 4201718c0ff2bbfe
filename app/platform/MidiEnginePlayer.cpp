#include "platform/MidiEnginePlayer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace kantibo {
namespace {

// The previous play's thread is gone at most a moment after it told its
// end; a new play waits that long for it.
constexpr auto kThreadEndWait = std::chrono::seconds(2);

std::string PlayError(uint32_t code, const MidiLibrary& library) {
    switch (code) {
    case QZ_ERR_MIDI_DEVICE:
    case QZ_ERR_PLAY: return MidiEnginePlayer::kNoSoundDevice;
    case QZ_ERR_ALLOCATED_DEVICE: return "The MIDI output device is in use";
    case QZ_ERR_BUSY: return "Another play has not ended yet";
    case QZ_ERR_NO_PPQN: return "The file gives no ticks per quarter note";
    default: return std::string("The file could not be played (") + library.ErrText(static_cast<int32_t>(code)) + ")";
    }
}

}  // namespace

MidiEnginePlayer::MidiEnginePlayer(MidiLibraryBinding::Loader loader)
    : MidiEnginePlayer(std::make_shared<MidiLibraryBinding>(std::move(loader))) {}

MidiEnginePlayer::MidiEnginePlayer(std::shared_ptr<MidiLibraryBinding> library) : binding_(std::move(library)) {
    monitor_.user = this;
    monitor_.on_beat = &MidiEnginePlayer::OnBeat;
    monitor_.on_chord = &MidiEnginePlayer::OnText;
    monitor_.on_lyric = &MidiEnginePlayer::OnText;
}

MidiEnginePlayer::~MidiEnginePlayer() { Close(); }

const MidiLibrary* MidiEnginePlayer::Library(std::string& error) {
    if (!library_) library_ = binding_->Exports(error);
    return library_;
}

std::string MidiEnginePlayer::Open(const std::string& path) {
    Close();
    std::string error;
    const MidiLibrary* library = Library(error);
    if (!library) return error;
    MIDIFile* file = library->Init();
    if (!file) return "Out of memory";
    const uint32_t loaded = library->Load(file, path.c_str());
    if (loaded != QZ_ERR_NONE) {
        library->Free(file);
        return "This file could not be opened (" + std::string(library->ErrText(static_cast<int32_t>(loaded))) + ")";
    }
    file_ = file;
    lengthMs_ = std::max(library->Duration(file_, 1), 0);
    return {};
}

void MidiEnginePlayer::Close() {
    Stop();
    if (file_) library_->Free(file_);
    file_ = nullptr;
    lengthMs_ = 0;
}

std::string MidiEnginePlayer::Play() {
    if (!file_) return "No file is open";
    const MidiLibrary& library = *library_;
    if (paused_) {
        paused_ = false;
        pausedMs_ += std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                           pausedSince_)
                         .count();
        if (library.SetPlayStopWait(file_, 0) == QZ_ERR_NONE) return {};
        // The paused play ended meanwhile: start a new one.
    } else if (started_.load()) {
        return {};
    }
    const auto until = std::chrono::steady_clock::now() + kThreadEndWait;
    while (library.IsPlaying(file_) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (library.SelectMIDIDevice(outputDevice_) != QZ_ERR_NONE) return kNoSoundDevice;
    library.InitPlayMonitor(file_, &monitor_);
    positionAtPause_ = 0;
    pausedMs_ = 0;
    stopping_.store(false);
    started_.store(true);
    const uint32_t result = library.Play(file_, 0, false);
    if (result == QZ_ERR_NONE) return {};
    started_.store(false);
    return PlayError(result, library);
}

void MidiEnginePlayer::Pause() {
    if (!file_ || !started_.load() || paused_) return;
    const int32_t position = PositionMs();
    paused_ = library_->SetPlayStopWait(file_, 2) == QZ_ERR_NONE;
    if (!paused_) return;
    positionAtPause_ = position;
    pausedSince_ = std::chrono::steady_clock::now();
}

void MidiEnginePlayer::Stop() {
    paused_ = false;
    if (!file_ || !library_->IsPlaying(file_)) return;
    stopping_.store(true);
    // Returns once the playback thread has silenced the device and ended.
    library_->SetPlayStopWait(file_, 1);
    started_.store(false);
}

int32_t MidiEnginePlayer::LengthMs() const { return lengthMs_; }

int32_t MidiEnginePlayer::PositionMs() const {
    if (!file_) return 0;
    if (paused_) return positionAtPause_;
    const int64_t sounded = int64_t{library_->PlayTime(file_)} - pausedMs_;
    // Never back before the pause: the engine's clock runs in steps.
    return static_cast<int32_t>(std::max<int64_t>(sounded, positionAtPause_));
}

void MidiEnginePlayer::SetEndHandler(std::function<void()> handler) {
    std::lock_guard lock(handlerMutex_);
    endHandler_ = std::move(handler);
}

std::vector<MidiOutputDevice> MidiEnginePlayer::OutputDevices() {
    std::vector<MidiOutputDevice> devices;
    std::string error;
    const MidiLibrary* library = Library(error);
    if (!library) return devices;
    QZ_device* list = nullptr;
    int32_t count = 0;
    if (library->GetMIDIDevices(&list, &count) != QZ_ERR_NONE) return devices;
    for (int32_t i = 0; i < count; ++i) {
        const QZ_device& device = list[i];
        devices.push_back({device.id, std::string(device.name, strnlen(device.name, sizeof device.name))});
    }
    library->Delete(list);
    return devices;
}

void MidiEnginePlayer::EndOfPlayback() {
    started_.store(false);
    if (stopping_.load()) return;
    std::function<void()> handler;
    {
        std::lock_guard lock(handlerMutex_);
        handler = endHandler_;
    }
    if (handler) handler();
}

int32_t MidiEnginePlayer::OnBeat(void* user, int32_t bar, int32_t beat) {
    if (bar == -1 && beat == -1) static_cast<MidiEnginePlayer*>(user)->EndOfPlayback();
    return 0;
}

int32_t MidiEnginePlayer::OnText(void* user, char* text) {
    static_cast<MidiEnginePlayer*>(user)->library_->Delete(text);
    return 0;
}

}  // namespace kantibo
