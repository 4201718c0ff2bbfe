/*
 * Writes the processed image to the player's temporary file and reopens the player on it.
 * prepareMidi and ReopenPlaybackFile both close the player, call SaveFile and then reopen, so a
 * failed write leaves the player closed. prepareMidi also sets the status text and checks a
 * style's size against the target model.
 */
#include "core/PreparedPlaybackFile.h"

#include "core/SavedBytes.h"
#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "platform/Player.h"
#include "styles/StylePlaybackCopy.h"

namespace kantibo {
namespace {

bool StartsWithMT(const ByteImage& image) { return image.size() >= 2 && image.at(0) == 'M' && image.at(1) == 'T'; }

// The length the size limits are meant for: the style's file as it was read
// (FileLength may by now be that of a one-touch-settings source read later).
int64_t LengthAsRead(const ImageState& images) {
    // An empty OriginalImage falls back to FileLength.
    return images.OriginalImage.empty() ? images.FileLength : images.OriginalImage.size();
}

}  // namespace

std::string PlaybackFilePath(const std::string& programFolder) { return JoinPath(programFolder, kPlaybackFileName); }

std::string SaveFile(KantiboModule1& m, UiPort& ui, const std::string& path, const std::string& programFolder) {
    try {
        // This is checked before anything is written, so an image that is not a MIDI file leaves
        // the old file in place.
        if (!StartsWithMT(m.image.FileImage)) return "failed";
        // Players and outside programs get whole chunks and every status
        // byte the file standard wants, as a save writes them.
        if (m.file.IsStyle && path == PlaybackFilePath(programFolder)) {
            // The style copy is built into ScratchImage, and that, not FileImage, is what gets
            // written.
            MakeStylePlaybackCopy(m, ui);
            WriteFileAtomically(path, BytesToSave(m.image.ScratchImage.span()).bytes);
        } else {
            WriteFileAtomically(path, BytesToSave(m.image.FileImage.span()).bytes);
        }
        return "";
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "SaveFile");
        return "failed";
    }
}

std::optional<StyleSizeLimit> StyleSizeLimitFor(const std::string& targetModel) {
    static constexpr const char* kTooLarge = "This style may be too large.";
    // A model not named here gets no limit, so it never gets the warning.
    if (targetModel == "PSR-2000" || targetModel == "PSR-1000" || targetModel == "PSR-2100" ||
        targetModel == "PSR-1100" || targetModel == "PSR-550")
        return StyleSizeLimit{78000, kTooLarge};
    if (targetModel == "PSR-1500") return StyleSizeLimit{134000, kTooLarge};
    if (targetModel == "PSR-740") return StyleSizeLimit{45000, "This style may be too large for some PSRs."};
    return std::nullopt;
}

std::string prepareMidi(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder) {
    // During a batch run the player is left alone and success is returned.
    if (m.player.BatchRunning) return "";
    try {
        player.SendCommand(PlayerCommand::Close);
        const std::string path = PlaybackFilePath(programFolder);
        if (SaveFile(m, ui, path, programFolder) == "failed") return "failed";
        player.SetFileName(path);
        player.SetNotify(true);
        player.SetWait(true);
        player.SendCommand(PlayerCommand::Open);
        ui.SetStatusText("Ready-To Play, View or Save. ");
        if (m.file.IsStyle) {
            const auto limit = StyleSizeLimitFor(m.catalogue.TargetModel);
            // Only a strictly longer file exceeds the limit: a 78000-byte style for PSR-2000 gets
            // no warning, but a 78001-byte one does.
            if (limit && LengthAsRead(m.image) > limit->bytes) {
                ui.SetWarningText(limit->warning);
                m.EditFlags[kFlagStyleTooBig] = true;
            }
        }
        return "";
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "prepareMidi");
        return "failed";
    }
}

std::string ReopenPlaybackFile(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder) {
    try {
        // Unlike prepareMidi, this also runs during batch runs, leaves Notify as it was, sets no
        // status text and makes no size check.
        player.SendCommand(PlayerCommand::Close);
        const std::string path = PlaybackFilePath(programFolder);
        if (SaveFile(m, ui, path, programFolder) == "failed") return "failed";
        player.SetFileName(path);
        player.SetWait(true);
        player.SendCommand(PlayerCommand::Open);
        return "";
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "SaveFile");
        return "failed";
    }
}

}  // namespace kantibo
