#include "core/MidiLibraryConversion.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "QZ_midifile.h"
#include "core/FileIo.h"
#include "core/ProgramFolder.h"
#include "core/TrackPrimitives.h"

namespace kantibo {

// The loaded library and its four entry points, each looked up at its first
// call and kept. Held by the module state, so it lives as long as the program.
struct MidiLibraryBinding {
    explicit MidiLibraryBinding(std::vector<std::string> places) : candidates(std::move(places)) {}
    ~MidiLibraryBinding() {
        if (handle) dlclose(handle);
    }
    MidiLibraryBinding(const MidiLibraryBinding&) = delete;
    MidiLibraryBinding& operator=(const MidiLibraryBinding&) = delete;

    // The entry point of the name, or null when the library or the name is missing.
    template <class Function>
    Function entry(Function& slot, const char* name) {
        if (slot) return slot;
        if (!handle) {
            for (const std::string& candidate : candidates) {
                handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
                if (handle) break;
            }
        }
        if (handle) slot = reinterpret_cast<Function>(dlsym(handle, name));
        return slot;
    }

    std::vector<std::string> candidates;
    void* handle = nullptr;
    decltype(&QZ_Init) init = nullptr;
    decltype(&QZ_Load) load = nullptr;
    decltype(&QZ_Save) save = nullptr;
    decltype(&QZ_Free) free = nullptr;
};

namespace {

constexpr const char* kLibraryNames[] = {"libQZ_midifile.so.1", "libQZ_midifile.so"};

std::string ExecutableFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string LowerEnding(const std::string& path) {
    std::string ending = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending;
}

// Karaoke and pad files are not read from disk: the library gets the image,
// written to the temporary file first.
bool GoesThroughImage(const std::string& path) {
    const std::string ending = LowerEnding(path);
    return ending == "kar" || ending == "pad";
}

MidiLibraryBinding& Binding(KantiboModule1& m) {
    if (!m.MidiLibrary) m.MidiLibrary = MakeMidiLibraryBinding(MidiLibraryCandidates());
    return *m.MidiLibrary;
}

// One library file object for the length of one call, released on every
// path out of it.
class LibraryFile {
public:
    explicit LibraryFile(MidiLibraryBinding& library) : library_(library) {
        if (auto init = library.entry(library.init, "QZ_Init")) file_ = init();
    }
    ~LibraryFile() {
        if (file_) release();
    }
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;

    bool valid() const { return file_ != nullptr; }
    bool load(const std::string& path) {
        auto load = library_.entry(library_.load, "QZ_Load");
        return load && load(file_, path.c_str()) == QZ_ERR_NONE;
    }
    bool save(const std::string& path, int32_t format) {
        auto save = library_.entry(library_.save, "QZ_Save");
        return save && save(file_, path.c_str(), format) == QZ_ERR_NONE;
    }
    bool release() {
        auto free = library_.entry(library_.free, "QZ_Free");
        MIDIFile* file = file_;
        file_ = nullptr;
        return free && free(file) == QZ_ERR_NONE;
    }

private:
    MidiLibraryBinding& library_;
    MIDIFile* file_ = nullptr;
};

// Writes the image for the library. An image that is no MIDI file is not
// written (an older temporary file must not be read in its place).
bool WriteImage(const KantiboModule1& m, const std::string& path) {
    const ByteImage& image = m.image.FileImage;
    if (image.size() < 2 || image.at(0) != 'M' || image.at(1) != 'T') return false;
    try {
        WriteFileAtomically(path, image.span());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool RemoveFile(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return !error;
}

}  // namespace

std::vector<std::string> MidiLibraryCandidates() {
    std::vector<std::string> candidates;
    for (const std::string& folder : {ExecutableFolder(), ProgramFolder()}) {
        if (folder.empty()) continue;
        for (const char* name : kLibraryNames) {
            std::string path = JoinPath(folder, name);
            if (std::find(candidates.begin(), candidates.end(), path) == candidates.end())
                candidates.push_back(std::move(path));
        }
    }
    for (const char* name : kLibraryNames) candidates.emplace_back(name);
    return candidates;
}

std::shared_ptr<MidiLibraryBinding> MakeMidiLibraryBinding(std::vector<std::string> candidates) {
    return std::make_shared<MidiLibraryBinding>(std::move(candidates));
}

std::string ConversionTempPath(const std::string& source) {
    std::string temp = JoinPath(ProgramFolder(), "Kantibo_" + FileNameOf(source));
    if (GoesThroughImage(source)) temp.replace(temp.size() - 3, 3, "mid");
    return temp;
}

std::string Type1MidiFile(KantiboModule1& m) {
    LibraryFile file(Binding(m));
    if (!file.valid()) return "failed";
    const std::string& source = m.file.CurrentFile;
    const std::string temp = ConversionTempPath(source);
    if (GoesThroughImage(source)) {
        if (!WriteImage(m, temp) || !file.load(temp)) return "failed";
    } else if (!file.load(source)) {
        return "failed";
    }
    if (!file.save(temp, 0)) return "failed";
    if (!file.release()) return "failed";
    if (LoadFileBytes(m, temp) == "failed") return "failed";
    m.EditFlags[kFlagConvertedToType0] = true;
    RemoveFile(temp);
    return "OK";
}

std::string ResaveThroughMidiLibrary(KantiboModule1& m, const std::string& path) {
    LibraryFile file(Binding(m));
    if (!file.valid()) return "failed";
    if (GoesThroughImage(path)) {
        const std::string temp = ConversionTempPath(path);
        const bool loaded = WriteImage(m, temp) && file.load(temp);
        // The temporary file has served once loaded; one that cannot be
        // removed is overwritten next time and does not stop the save.
        RemoveFile(temp);
        if (!loaded) return "failed";
    } else if (!file.load(path)) {
        return "failed";
    }
    if (!file.save(path, 1)) return "failed";
    return file.release() ? "OK" : "failed";
}

}  // namespace kantibo
