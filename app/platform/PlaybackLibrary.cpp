/*
 * Opens the MIDI file library with dlopen, using the candidate list of MidiLibraryCandidates, and
 * binds the playback exports into a PlaybackLibrary. The handle is owned by a shared pointer whose
 * deleter calls dlclose, so the library stays open while the table lives.
 */
#include "platform/PlaybackLibrary.h"

#include <dlfcn.h>

#include "core/MidiLibraryConversion.h"

namespace kantibo {
namespace {

template <class Function>
bool Bind(void* handle, const char* name, Function& function, std::string& missing) {
    // Only the first missing name is recorded; the returned flag is not used by the calls in this
    // file.
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

}  // namespace

std::unique_ptr<PlaybackLibrary> LoadPlaybackLibrary(std::string& error) {
    // The places the file conversions look too, so both bind one copy of
    // the library and share its device selection.
    void* handle = nullptr;
    for (const std::string& candidate : MidiLibraryCandidates()) {
        // RTLD_NOW resolves all symbols at open, so a library with unresolved dependencies fails
        // here rather than at a later call.
        handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) break;
    }
    if (!handle) {
        // dlerror describes the last failed dlopen, that of the last candidate tried.
        const char* reason = ::dlerror();
        error = std::string("The MIDI file library could not be loaded") + (reason ? std::string(": ") + reason : "");
        return nullptr;
    }
    auto library = std::make_unique<PlaybackLibrary>();
    // The handle is wrapped before binding, so returning on a missing export closes it with the
    // discarded table.
    library->handle = std::shared_ptr<void>(handle, [](void* h) { ::dlclose(h); });
    std::string missing;
    Bind(handle, "QZ_Init", library->Init, missing);
    Bind(handle, "QZ_Free", library->Free, missing);
    Bind(handle, "QZ_Load", library->Load, missing);
    Bind(handle, "QZ_Delete", library->Delete, missing);
    Bind(handle, "QZ_ErrText", library->ErrText, missing);
    Bind(handle, "QZ_GetMIDIDevices", library->GetMIDIDevices, missing);
    Bind(handle, "QZ_SelectMIDIDevice", library->SelectMIDIDevice, missing);
    Bind(handle, "QZ_Play", library->Play, missing);
    Bind(handle, "QZ_SetPlayStopWait", library->SetPlayStopWait, missing);
    Bind(handle, "QZ_IsPlaying", library->IsPlaying, missing);
    Bind(handle, "QZ_Duration", library->Duration, missing);
    Bind(handle, "QZ_PlayTime", library->PlayTime, missing);
    Bind(handle, "QZ_InitPlayMonitor", library->InitPlayMonitor, missing);
    if (!missing.empty()) {
        error = "The MIDI file library has no " + missing;
        return nullptr;
    }
    return library;
}

}  // namespace kantibo
