#pragma once

// The MIDI file library's playback exports, bound when the program first
// needs them. The program does not link the library: it loads it by name,
// so a missing library is a message, not a failed start.

#include <cstdint>
#include <memory>
#include <string>

#include "QZ_midifile.h"

namespace kantibo {

struct PlaybackLibrary {
    MIDIFile* (*Init)(void) = nullptr;
    uint32_t (*Free)(MIDIFile*) = nullptr;
    uint32_t (*Load)(MIDIFile*, const char*) = nullptr;
    void (*Delete)(void*) = nullptr;
    const char* (*ErrText)(int32_t) = nullptr;
    uint32_t (*GetMIDIDevices)(QZ_device**, int32_t*) = nullptr;
    uint32_t (*SelectMIDIDevice)(int32_t) = nullptr;
    uint32_t (*Play)(MIDIFile*, int32_t, bool) = nullptr;
    uint32_t (*SetPlayStopWait)(MIDIFile*, int32_t) = nullptr;
    bool (*IsPlaying)(MIDIFile*) = nullptr;
    int32_t (*Duration)(MIDIFile*, int32_t) = nullptr;
    int32_t (*PlayTime)(MIDIFile*) = nullptr;
    uint32_t (*InitPlayMonitor)(MIDIFile*, const QZ_PLAY_MONITOR_CALLBACKS*) = nullptr;

    // Keeps the loaded library loaded while the exports are in use.
    std::shared_ptr<void> handle;
};

// Loads the library from where the file conversions find it (beside the
// executable, in the program folder, by name on the system's search path);
// null, with the reason in `error`, when it or one of the exports is
// missing.
std::unique_ptr<PlaybackLibrary> LoadPlaybackLibrary(std::string& error);

}  // namespace kantibo
