#include "core/Pipeline.h"

#include "core/TrackPrimitives.h"

namespace kantibo {

std::string ReprocessLoadedFile(KantiboModule1& m, UiPort& /*ui*/, Player& /*player*/,
                                const std::string& /*programFolder*/) {
    if (m.file.LoadedFile.empty()) return {};
    // A new pass starts from the file as it was read; the processing passes
    // (Entry) and the playback file (prepareMidi) plug in after this.
    m.image.FileImage = m.image.OriginalImage;
    return {};
}

void ApplyAutoVolume(KantiboModule1& /*m*/, UiPort& /*ui*/, Player& /*player*/, const std::string& /*programFolder*/,
                     bool /*withDrumMix*/) {
    // autoSetVol, autoMix and prepareMidi plug in here.
}

std::string ReadFileForProcessing(KantiboModule1& m, UiPort& ui, const std::string& path) {
    if (LoadFileBytes(m, path) == "failed") {
        ui.ShowMessage("This file could not be opened");
        return "failed";
    }
    // Byte 9 is the low byte of the header's format field. Turning a
    // multi-track file into one track needs the MIDI file library's
    // conversion, which plugs in here; until then such a file is refused.
    if (m.image.FileImage.size() > 9 && m.image.FileImage.at(9) != 0) {
        ui.ShowMessage("This file could not be converted to type 0 midi format");
        return "failed";
    }
    return {};
}

}  // namespace kantibo
