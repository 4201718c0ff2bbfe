#include "platform/PlaybackLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace kantibo {
namespace {

constexpr const char* kLibraryName = "libQZ_midifile.so.1";

std::string ExecutableFolder() {
    char path[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0) return {};
    const std::string executable(path, static_cast<size_t>(size));
    const size_t slash = executable.rfind('/');
    return slash == std::string::npos ? std::string() : executable.substr(0, slash);
}

template <class Function>
bool Bind(void* handle, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

}  // namespace

std::unique_ptr<PlaybackLibrary> LoadPlaybackLibrary(std::string& error) {
    void* handle = nullptr;
    const std::string folder = ExecutableFolder();
    if (!folder.empty()) handle = ::dlopen((folder + "/" + kLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) handle = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        error = std::string("The MIDI file library could not be loaded") + (reason ? std::string(": ") + reason : "");
        return nullptr;
    }
    auto library = std::make_unique<PlaybackLibrary>();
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
