#include "core/MidiLibraryConversion.h"

#include <filesystem>

#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/TextCase.h"
#include "foundation/TrackPrimitives.h"
#include "platform/MidiLibrary.h"

namespace kantibo {

namespace {

// Karaoke and pad files are not read from disk: the library gets the image,
// written to the temporary file first.
bool GoesThroughImage(const std::string& path) {
    const std::string ending = FileEnding(path);
    return ending == "kar" || ending == "pad";
}

const MidiLibrary* Library(KantiboModule1& m) {
    if (!m.MidiLibrary) m.MidiLibrary = MakeMidiLibraryBinding();
    return m.MidiLibrary->Exports();
}

// One library file object for the length of one call, released on every
// path out of it.
class LibraryFile {
public:
    explicit LibraryFile(const MidiLibrary* library) : library_(library) {
        if (library_) file_ = library_->Init();
    }
    ~LibraryFile() {
        if (file_) release();
    }
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;

    bool valid() const { return file_ != nullptr; }
    bool load(const std::string& path) { return library_->Load(file_, path.c_str()) == QZ_ERR_NONE; }
    bool save(const std::string& path, int32_t format) {
        return library_->Save(file_, path.c_str(), format) == QZ_ERR_NONE;
    }
    bool release() {
        MIDIFile* file = file_;
        file_ = nullptr;
        return library_->Free(file) == QZ_ERR_NONE;
    }

private:
    const MidiLibrary* library_;
    MIDIFile* file_ = nullptr;
};

// Writes the image for the library. An image that is no MIDI file is not
// written (an older temporary file must not be read in its place).
bool WriteImage(const ByteImage& image, const std::string& path) {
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

std::string ConversionTempPath(const std::string& source) {
    std::string temp = JoinPath(ProgramFolder(), "Kantibo_" + FileNameOf(source));
    if (GoesThroughImage(source)) temp.replace(temp.size() - 3, 3, "mid");
    return temp;
}

std::string Type1MidiFile(KantiboModule1& m) {
    LibraryFile file(Library(m));
    if (!file.valid()) return "failed";
    const std::string& source = m.file.CurrentFile;
    const std::string temp = ConversionTempPath(source);
    if (GoesThroughImage(source)) {
        if (!WriteImage(m.image.FileImage, temp) || !file.load(temp)) return "failed";
    } else if (!file.load(source)) {
        return "failed";
    }
    if (!file.save(temp, 0)) return "failed";
    if (!file.release()) return "failed";
    if (LoadFileBytes(m.image, temp) == "failed") return "failed";
    m.EditFlags[kFlagConvertedToType0] = true;
    RemoveFile(temp);
    return "OK";
}

std::string ResaveThroughMidiLibrary(KantiboModule1& m, const std::string& path) {
    LibraryFile file(Library(m));
    if (!file.valid()) return "failed";
    if (GoesThroughImage(path)) {
        const std::string temp = ConversionTempPath(path);
        const bool loaded = WriteImage(m.image.FileImage, temp) && file.load(temp);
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
