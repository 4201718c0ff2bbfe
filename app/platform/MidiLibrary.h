#pragma once

// The MIDI file library as the program uses it: its exports, typed from the
// public header, bound once when first needed. The program does not link
// the library: it loads it by name, so a missing library is a "failed" or a
// message, not a failed start. The file conversions and the player share
// one binding.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QZ_midifile.h"

namespace kantibo {

struct MidiLibrary {
    decltype(&QZ_Init) Init = nullptr;
    decltype(&QZ_Free) Free = nullptr;
    decltype(&QZ_Load) Load = nullptr;
    decltype(&QZ_Save) Save = nullptr;
    decltype(&QZ_Delete) Delete = nullptr;
    decltype(&QZ_ErrText) ErrText = nullptr;
    decltype(&QZ_GetMIDIDevices) GetMIDIDevices = nullptr;
    decltype(&QZ_SelectMIDIDevice) SelectMIDIDevice = nullptr;
    decltype(&QZ_Play) Play = nullptr;
    decltype(&QZ_SetPlayStopWait) SetPlayStopWait = nullptr;
    decltype(&QZ_IsPlaying) IsPlaying = nullptr;
    decltype(&QZ_Duration) Duration = nullptr;
    decltype(&QZ_PlayTime) PlayTime = nullptr;
    // The header adds C++ overloads of this name; the export is the C one.
    uint32_t (*InitPlayMonitor)(MIDIFile*, const QZ_PLAY_MONITOR_CALLBACKS*) = nullptr;

    // Keeps the loaded library loaded while the exports are in use.
    std::shared_ptr<void> keepLoaded;
};

// Where the library is looked for, in order: beside the executable, in the
// program folder, then by plain name on the system's search path.
std::vector<std::string> MidiLibraryCandidates();

// Loads the library from the first of the places that holds it; null, with
// the reason in `error`, when it or one of the exports is missing.
std::unique_ptr<MidiLibrary> LoadMidiLibrary(const std::vector<std::string>& candidates, std::string& error);

// The one binding of the library: loaded at the first call that needs it
// and kept; a failed load is tried again at the next call.
class MidiLibraryBinding {
public:
    using Loader = std::function<std::unique_ptr<MidiLibrary>(std::string& error)>;
    explicit MidiLibraryBinding(Loader loader) : loader_(std::move(loader)) {}

    // The exports; null, with the reason in `error`, when the library is missing.
    const MidiLibrary* Exports(std::string& error);
    const MidiLibrary* Exports() {
        std::string ignored;
        return Exports(ignored);
    }

private:
    Loader loader_;
    std::unique_ptr<MidiLibrary> library_;
};

// A binding that looks for the library in the given places only.
std::shared_ptr<MidiLibraryBinding> MakeMidiLibraryBinding(std::vector<std::string> candidates);
// The binding of the program: the places of MidiLibraryCandidates().
std::shared_ptr<MidiLibraryBinding> MakeMidiLibraryBinding();

}  // namespace kantibo
