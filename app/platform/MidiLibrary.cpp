/*
 * Finds the MIDI file library at run time and binds its exports into a MidiLibrary table.
 * MidiLibraryCandidates builds the ordered list of paths to try. LoadMidiLibrary opens the first
 * path that loads and fills every pointer in the table. MidiLibraryBinding runs that loader at its
 * first Exports call and keeps the result; the table's shared pointer keeps the library open while
 * the table lives.
 */
#include "platform/MidiLibrary.h"

#include <algorithm>

#include "foundation/ProgramFolder.h"
#include "system/Environment.h"
#include "system/SharedLibrary.h"

namespace kantibo {
namespace {

// Each folder tries the versioned name before the unversioned one.
constexpr const char* kLibraryNames[] = {"libQZ_midifile.so.1", "libQZ_midifile.so"};

template <class Function>
void Bind(const SharedLibrary& library, const char* name, Function& function, std::string& missing) {
    // Only the first missing name is kept, so the error names that one even when several exports
    // are absent.
    function = reinterpret_cast<Function>(library.Symbol(name));
    if (!function && missing.empty()) missing = name;
}

}  // namespace

// Example: executable folder and program folder both /opt/k give /opt/k/libQZ_midifile.so.1 and
// /opt/k/libQZ_midifile.so once each, then the two bare names.
std::vector<std::string> MidiLibraryCandidates() {
    const ProcessEnvironment environment;
    std::vector<std::string> candidates;
    for (const std::string& folder : {environment.ExecutableFolder(), ProgramFolder(environment)}) {
        if (folder.empty()) continue;
        for (const char* name : kLibraryNames) {
            std::string path = JoinPath(folder, name);
            if (std::find(candidates.begin(), candidates.end(), path) == candidates.end())
                candidates.push_back(std::move(path));
        }
    }
    // The bare names go last and skip the duplicate check.
    for (const char* name : kLibraryNames) candidates.emplace_back(name);
    return candidates;
}

std::unique_ptr<MidiLibrary> LoadMidiLibrary(const std::vector<std::string>& candidates, std::string& error) {
    std::string reason;
    std::shared_ptr<SharedLibrary> loaded = SharedLibrary::OpenFirst(candidates, reason);
    if (!loaded) {
        error = "The MIDI file library could not be loaded" + (reason.empty() ? std::string() : ": " + reason);
        return nullptr;
    }
    auto library = std::make_unique<MidiLibrary>();
    std::string missing;
    Bind(*loaded, "QZ_Init", library->Init, missing);
    Bind(*loaded, "QZ_Free", library->Free, missing);
    Bind(*loaded, "QZ_Load", library->Load, missing);
    Bind(*loaded, "QZ_Save", library->Save, missing);
    Bind(*loaded, "QZ_Delete", library->Delete, missing);
    Bind(*loaded, "QZ_ErrText", library->ErrText, missing);
    Bind(*loaded, "QZ_GetMIDIDevices", library->GetMIDIDevices, missing);
    Bind(*loaded, "QZ_SelectMIDIDevice", library->SelectMIDIDevice, missing);
    Bind(*loaded, "QZ_Play", library->Play, missing);
    Bind(*loaded, "QZ_SetPlayStopWait", library->SetPlayStopWait, missing);
    Bind(*loaded, "QZ_IsPlaying", library->IsPlaying, missing);
    Bind(*loaded, "QZ_Duration", library->Duration, missing);
    Bind(*loaded, "QZ_PlayTime", library->PlayTime, missing);
    Bind(*loaded, "QZ_InitPlayMonitor", library->InitPlayMonitor, missing);
    // A single missing export rejects the whole library, and the opened library is dropped with
    // `loaded`.
    if (!missing.empty()) {
        error = "The MIDI file library has no " + missing;
        return nullptr;
    }
    // Set last, so only a complete table owns the library.
    library->keepLoaded = std::move(loaded);
    return library;
}

const MidiLibrary* MidiLibraryBinding::Exports(std::string& error) {
    // A null library_ means there has been no load yet or the last load failed, so each call
    // retries until a load succeeds. After that, the stored table is returned with no further
    // load.
    if (!library_ && loader_) library_ = loader_(error);
    // The generic message is used only when the loader left `error` empty.
    if (!library_ && error.empty()) error = "The MIDI file library could not be loaded";
    return library_.get();
}

std::shared_ptr<MidiLibraryBinding> MakeMidiLibraryBinding(std::vector<std::string> candidates) {
    // The candidate list is moved into the loader, so every retry searches the same places.
    return std::make_shared<MidiLibraryBinding>(
        [places = std::move(candidates)](std::string& error) { return LoadMidiLibrary(places, error); });
}

std::shared_ptr<MidiLibraryBinding> MakeMidiLibraryBinding() { return MakeMidiLibraryBinding(MidiLibraryCandidates()); }

}  // namespace kantibo
