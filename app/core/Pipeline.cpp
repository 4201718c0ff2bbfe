/*
 * Chains the loading steps: read the bytes, convert to one track, process with Entry, then write
 * the playback file with prepareMidi, stopping at the first failure.
 */
#include "core/Pipeline.h"

#include "core/Entry.h"
#include "core/MidiLibraryConversion.h"
#include "core/PreparedPlaybackFile.h"
#include "foundation/ProgramFolder.h"
#include "foundation/TrackPrimitives.h"
#include "mixing/AutoVolume.h"

namespace kantibo {

std::string ReprocessLoadedFile(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder) {
    if (m.file.LoadedFile.empty()) return {};
    if (Entry(m, ui, player, programFolder) == "failed") return "failed";
    return prepareMidi(m, ui, player, programFolder);
}

void ApplyAutoVolume(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder,
                     bool withDrumMix) {
    if (!autoSetVol(m, ui)) return;
    // The drum mix runs only after the volume setting succeeds, and the playback file is rebuilt
    // only when neither step stopped; prepareMidi's result is not passed on.
    if (withDrumMix && !autoMix(m, ui)) return;
    prepareMidi(m, ui, player, programFolder);
}

std::string ReadFileForProcessing(KantiboModule1& m, UiPort& ui, const std::string& path) {
    if (LoadFileBytes(m.image, path) == "failed") {
        ui.ShowMessage(kCouldNotOpen);
        return "failed";
    }
    // Byte 9 is the low byte of the header's format field.
    if (m.image.FileImage.size() > 9 && m.image.FileImage.at(9) != 0 && Type1MidiFile(m) == "failed") {
        ui.ShowMessage(kCouldNotConvert);
        return "failed";
    }
    // An image of ten bytes or fewer skips the format test and counts as read.
    return {};
}

std::string LoadCurrentFile(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder,
                            const DocumentSnapshot& previous) {
    if (ReadFileForProcessing(m, ui, m.file.CurrentFile) == "failed" ||
        Entry(m, ui, player, programFolder) == "failed") {
        // The short-circuit above keeps Entry from running on a file that failed to read. Either
        // failure restores the previous document and the name it shows.
        previous.RestoreInto(m);
        ui.SetFileNameText(FileNameOf(m.file.LoadedFile));
        return "failed";
    }
    return prepareMidi(m, ui, player, programFolder);
}

}  // namespace kantibo
