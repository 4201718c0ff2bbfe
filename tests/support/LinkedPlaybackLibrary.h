#pragma once

// The MIDI file library's exports bound the way the program binds them,
// but to the library linked into the test instead of the shared library
// loaded by name, so tests can install recording devices.

#include <memory>
#include <string>

#include "QZ_midifile.h"
#include "platform/MidiLibrary.h"

namespace kantibo::test {

inline std::unique_ptr<MidiLibrary> LinkedLibrary(std::string& /*error*/) {
    auto library = std::make_unique<MidiLibrary>();
    library->Init = &QZ_Init;
    library->Free = &QZ_Free;
    library->Load = &QZ_Load;
    library->Save = &QZ_Save;
    library->Delete = &QZ_Delete;
    library->ErrText = &QZ_ErrText;
    library->GetMIDIDevices = &QZ_GetMIDIDevices;
    library->SelectMIDIDevice = &QZ_SelectMIDIDevice;
    library->Play = &QZ_Play;
    library->SetPlayStopWait = &QZ_SetPlayStopWait;
    library->IsPlaying = &QZ_IsPlaying;
    library->Duration = &QZ_Duration;
    library->PlayTime = &QZ_PlayTime;
    library->InitPlayMonitor =
        static_cast<uint32_t (*)(MIDIFile*, const QZ_PLAY_MONITOR_CALLBACKS*)>(&QZ_InitPlayMonitor);
    return library;
}

}  // namespace kantibo::test
