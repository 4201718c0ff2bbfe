#include "core/Saving.h"

#include <filesystem>

#include "core/Entry.h"
#include "core/MidiLibraryConversion.h"
#include "core/SavedBytes.h"
#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/TextCase.h"
#include "platform/FileDialogs.h"
#include "platform/Player.h"
#include "system/FileAccess.h"
#include "styles/OneTouchSettingsChunk.h"

namespace kantibo {
namespace {

constexpr const char* kTooSmallForMedia = "Floppy disks are too small for this media type.";

// Writes what the image holds as a file: its whole chunks, every status
// byte spelled out where the file standard wants one. Returns what the user
// is told of bytes left out ("" when none were).
std::string WriteImage(const ByteImage& image, const std::string& path) {
    const SavedBytes saved = BytesToSave(image.span());
    WriteFileAtomically(path, saved.bytes);
    return LeftOutNote(saved.leftOut);
}

std::string WithNote(const std::string& status, const std::string& note) {
    return note.empty() ? status : status + note + " ";
}

// An audio file is copied by the player; a copy it could not make is an
// error like a failed write, never a "saved".
void SaveAudio(Player& player, const std::string& path) {
    player.SetFileName(path);
    const PlayerResult result = player.SendCommand(PlayerCommand::Save);
    if (!result) throw RuntimeError(kErrDeviceIo, result.error);
}

// A pad is rewritten by the MIDI file library once written; the file as
// written stays when that fails.
void ResavePad(KantiboModule1& m, const std::string& path) {
    if (m.file.IsPad) ResaveThroughMidiLibrary(m, path);
}

void SaveToRemovableDisk(KantiboModule1& m, UiPort& ui, FileDialogs& dialogs, const std::string& fileName) {
    if (m.file.IsAudio) {
        ui.ShowMessage(kTooSmallForMedia);
        return;
    }
    const std::string folder = dialogs.RemovableDiskFolder();
    if (folder.empty()) throw RuntimeError(kErrDiskNotReady);
    const std::string path = JoinPath(folder, fileName);
    const std::string note = WriteImage(m.image.FileImage, path);
    ResavePad(m, path);
    ui.SetStatusText(WithNote(fileName + " saved to floppy! ", note));
}

void SaveIntoBatchFolder(KantiboModule1& m, UiPort& ui, Player& player, const std::string& fileName) {
    const std::string& folder = m.options.BatchFolder;
    // Without a folder the name alone would land wherever the program
    // happens to run.
    if (folder.find_first_not_of(' ') == std::string::npos)
        throw RuntimeError(kErrPathNotFound, "No batch output folder has been chosen");
    const std::string path = JoinPath(folder, fileName);
    if (m.file.IsAudio) {
        SaveAudio(player, path);
        return;
    }
    const std::string note = WriteImage(m.image.FileImage, path);
    ResavePad(m, path);
    // The batch keeps what is shown during a row as the row's note.
    if (!note.empty()) ui.ShowMessage(note);
}

void SaveThroughDialog(KantiboModule1& m, UiPort& ui, Player& player, FileDialogs& dialogs,
                       const std::string& targetPath, const std::string& fileName) {
    // A folder gone since the last save (or one a failed save named) is no
    // place to start: the dialog then starts at the file itself, as the
    // first Save As does.
    const bool folderStands = !m.file.SaveFolder.empty() && KindOfPath(m.file.SaveFolder) == PathKind::Folder;
    const std::string proposed = folderStands ? JoinPath(m.file.SaveFolder, fileName) : targetPath;
    const std::optional<std::string> chosen = dialogs.ChooseSaveFile(proposed);
    m.file.SaveFolder = FolderOf(chosen.value_or(proposed));
    if (!chosen || chosen->empty()) return;

    std::error_code ec;
    if (std::filesystem::exists(*chosen, ec) && !dialogs.AskOkCancel("This will replace existing file")) return;

    std::string note;
    if (m.file.IsAudio) {
        const std::string removable = dialogs.RemovableDiskFolder();
        if (!removable.empty() && StartsWithIgnoringCase(*chosen, removable)) {
            ui.ShowMessage(kTooSmallForMedia);
            return;
        }
        SaveAudio(player, *chosen);
    } else {
        note = WriteImage(m.image.FileImage, *chosen);
    }
    const std::string chosenName = FileNameOf(*chosen);
    ui.SetStatusText(WithNote(chosenName + " saved! ", note));
    m.file.LoadedFile = *chosen;
    m.file.CurrentFile = *chosen;
    ui.SetFileNameText(chosenName);
    ResavePad(m, *chosen);
}

}  // namespace

std::string NameWithIconId(const std::string& name, const std::string& iconId) {
    const size_t cut = name.size() >= 4 ? name.size() - 4 : 0;
    const std::string base = name.substr(0, cut);
    const std::string ext4 = name.substr(cut);
    // Only a dot in the file's own name counts; one in a folder name does not.
    const size_t folderEnd = base.find_last_of("/\\");
    const size_t dot = base.find_last_of('.');
    std::string result;
    const bool dotInName = dot != std::string::npos && (folderEnd == std::string::npos || dot > folderEnd);
    const std::string word = dotInName ? base.substr(dot + 1) : std::string();
    if (word.size() == 4 && std::string("sStT").find(word[0]) != std::string::npos)
        result = base.substr(0, dot + 1) + iconId + ext4;
    else
        result = base + "." + iconId + ext4;
    const size_t doubled = result.find("..");
    if (doubled != std::string::npos) result.erase(doubled, 1);
    return result;
}

std::string StyleNameForModel(const std::string& name, const std::string& targetModel) {
    if (targetModel == "TYROS" || targetModel == "TYROS2" || targetModel == "PSR-3000" || targetModel == "PSR-S900")
        return name;
    const size_t cut = name.size() >= 3 ? name.size() - 3 : 0;
    const std::string extension = name.substr(cut);
    const std::string kept = targetModel == "PSR-9000" && LowerCase(extension) == "sst" ? "sst" : "sty";
    return name.substr(0, cut) + kept;
}

std::string SaveStyle(KantiboModule1& m, UiPort& ui, Player& player, FileDialogs& dialogs, const std::string& name,
                      const std::string& mode) {
    if (!m.player.Stopped) {
        ui.ShowMessage("Please wait until the playing stops before saving");
        return "";
    }
    try {
        std::string targetPath = mode == "batch" ? name : NameWithIconId(name, m.style.IconId);
        if (m.file.IsStyle) {
            targetPath = StyleNameForModel(targetPath, m.catalogue.TargetModel);
            // A CASM chunk that cannot be cut at its end is damage: nothing
            // is written, and the image stays whole.
            if (!ModelUsesOneTouchSettings(m.catalogue.TargetModel) && !RemoveOTS(m, ui)) {
                if (!m.player.BatchRunning) ui.ShowMessage(kCouldNotProcess);
                return "failed";
            }
        }
        const std::string fileName = FileNameOf(targetPath);
        if (mode == "floppy") SaveToRemovableDisk(m, ui, dialogs, fileName);
        else if (mode == "batch") SaveIntoBatchFolder(m, ui, player, fileName);
        else SaveThroughDialog(m, ui, player, dialogs, targetPath, fileName);
        return "";
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "SaveStyle");
        return "failed";
    }
}

}  // namespace kantibo
