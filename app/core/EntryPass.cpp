#include "core/Entry.h"

#include "core/DocumentSnapshot.h"
#include "foundation/HeldWindowWrites.h"
#include "foundation/ProgramFolder.h"
#include "core/ReadPass.h"
#include "foundation/FileFacts.h"
#include "foundation/ReportErrors.h"
#include "foundation/SmallUtilities.h"
#include "foundation/Windows1252Text.h"
#include "core/TrackRebuilder.h"
#include "core/WritePass.h"
#include "mixing/AutoPan.h"
#include "mixing/AutoVolume.h"
#include "mixing/InsertedEvents.h"
#include "mixing/VolumeRating.h"
#include "platform/Player.h"
#include "styles/AddOneTouchSettings.h"
#include "styles/OneTouchSettingsChunk.h"
#include "styles/OtsVoiceConversion.h"
#include "styles/StyleChunks.h"

namespace kantibo {
namespace {

constexpr const char* kDefaultOtsSource = "DefaultOts.sty";
constexpr size_t kLabelLength = 40;

// A step that fails ends the pass with "failed"; its own report has been
// shown already.
struct PassFailed {};

// The header chunk of six bytes naming one track of format 0 (a file of
// several tracks has been converted by now), and that track's chunk right
// behind it, where every walk and rebuild of the track expects them and the
// MIDI file library reads them when it plays the file.
bool HasHeaderAndTrackChunk(const ByteImage& image) {
    return image.size() >= 22 && image.matches(0, "MThd") && image.be32(4) == 6 && image.at(8) == 0 &&
           image.at(9) == 0 && image.at(10) == 0 && image.at(11) == 1 && image.matches(14, "MTrk");
}

void Require(bool stepCompleted) {
    if (!stepCompleted) throw PassFailed{};
}


void StartPass(KantiboModule1& m, UiPort& ui, Player& player) {
    if (!m.player.BatchRunning) ui.UnloadViewForms();
    ui.SetStatusText("Processing Midi. It may take a few seconds.");
    player.SetDeviceType("Sequencer");
    ui.SetProgress2(0);
    ui.SetLevelIndicator(0);
    m.song.TempoBpm = 0;
    const std::string fileName = FileNameOf(m.file.CurrentFile);
    ui.SetFileNameText(fileName);
    m.style.IconId = FileIconId(m.style.IconCollection, fileName);
    ui.ShowIcon(m.style.IconId);
}

void ResetPerFileState(KantiboModule1& m, UiPort& ui) {
    // Nothing the file or the pass before left behind may steer this pass.
    ClearFileFactsForPass(m);
    ClearEditFlagsForPass(m);
    SetVoiceViewColumns(ui);
    m.song.StyleNumber = -9;
    ui.SetInstStyleText("");
    ui.SetVolStatusText("");
    m.image.FileImage = m.image.OriginalImage;
}

// Damaged input is refused with the one message about the file, never as
// an internal fault; the document loaded before stays.
[[noreturn]] void RefuseFile(KantiboModule1& m, UiPort& ui) {
    if (!m.player.BatchRunning) ui.ShowMessage(kCouldNotProcess);
    throw PassFailed{};
}

void ReadAgain(KantiboModule1& m, UiPort& ui) {
    if (ProcessMidiTrack(m, ui, PassMode::Read) == "failed") RefuseFile(m, ui);
}

void ParseAndConvert(KantiboModule1& m, UiPort& ui) {
    if (!ReadsAsOneWholeFile(m, ui)) RefuseFile(m, ui);
    if (m.song.BankSelectMissing) {
        AddEvents(m, ui, "BankSelect");
        m.song.BankSelectMissing = false;
    }
    // A write pass that stops part way leaves the image as it was, but its
    // tables half filled: read them again from the image.
    if (RunWritePass(m, ui, !m.catalogue.TargetModel.empty()) == "failed") ReadAgain(m, ui);
    Require(AddVolumeLevels(m, ui));
    if (m.song.VolumesAdded) ReadAgain(m, ui);
    Require(AddPanEvents(m, ui, RereadTables));
}

void CompleteStyle(KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    if (!m.song.XgOnFound) {
        AddEvents(m, ui, "XGon");
        m.song.XgOnFound = true;
        ReadAgain(m, ui);
    }
    if (!CompleteOneTouchSettings(m, ui, programFolder)) RefuseFile(m, ui);
}

void FillPlayListRow(const KantiboModule1& m, UiPort& ui, std::optional<PlayListRowKey> row) {
    if (ui.HideFileDetails() || !row) return;
    const PlayListRowDetails details = RowDetailsFor(m);
    ui.SetPlayListRowDetails(*row, details.subItems, details.red);
}

void ShowNames(KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    SongFacts& song = m.song;
    if (song.SongName.empty() || song.SongName == "untitled") song.SongName = "Untitled";
    if (song.CopyrightText.empty()) song.CopyrightText = "No copyright";
    ui.SetSongNameText(Utf8FromWindows1252(song.SongName.substr(0, kLabelLength)));
    song.CopyrightText = FilterString(song.CopyrightText, "\r\n");
    ui.SetCopyrightLabel(Utf8FromWindows1252(song.CopyrightText.substr(0, kLabelLength)));

    const std::string modelName = ModelNameForInstrument(song.StyleInstrumentId);
    song.StyleNames = ModelHasStyleNames(modelName) ? ReadStyleNames(ui, programFolder, modelName) : Collection();
    const std::string styleName = StyleNameFor(modelName, song.StyleNumber, *song.StyleNames);
    ui.SetInstStyleText(InstStyleLabel(modelName, styleName));
}

void RunPass(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder,
             std::optional<PlayListRowKey> row) {
    StartPass(m, ui, player);
    ResetPerFileState(m, ui);
    ParseAndConvert(m, ui);
    if (m.file.IsStyle) CompleteStyle(m, ui, programFolder);
    ShowTime(m, ui, row);
    FillPlayListRow(m, ui, row);
    ShowNames(m, ui, programFolder);
    TestVolumeLevels(m, ui);
    ui.EnableVolumeControls(true);
    ui.SetStatusText("Ready - To play, click Play ");
    m.file.LoadedFile = m.file.CurrentFile;
    // The playback file is written by prepareMidi right after the pass, so
    // the pan needs no reopening of its own here.
    Require(ApplyAutomaticOptions(m, ui, programFolder));
    m.song.StyleNames.reset();
}

}  // namespace

bool ReadsAsOneWholeFile(KantiboModule1& m, UiPort& ui) {
    if (!HasHeaderAndTrackChunk(m.image.FileImage) || ProcessMidiTrack(m, ui, PassMode::Read) == "failed")
        return false;
    // A style's chunks are saved as they are read: broken framing behind the
    // track would be written out broken.
    return !m.file.IsStyle || ChunksTileTheRest(m.image.FileImage, int64_t{m.image.TrackLength} + 22);
}

bool CompleteOneTouchSettings(KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    if (!ModelUsesOneTouchSettings(m.catalogue.TargetModel)) return true;
    if (!HasOTS(m, ui)) return false;
    if (m.style.OtsStart < 1 && m.options.WantOTS == 1) {
        if (!m.player.BatchRunning && !m.player.PlayAllActive) {
            // The chooser adds and converts the settings itself, later.
            ui.ShowOtsChooser();
            return true;
        }
        m.style.OtsSourceFile = JoinPath(programFolder, kDefaultOtsSource);
        AddOTS(m, ui);
    }
    return ProcessOTS(m, ui);
}

void ShowLoadedDocumentAgain(KantiboModule1& m, UiPort& ui) {
    if (m.file.LoadedFile.empty()) return;
    ui.SetFileNameText(FileNameOf(m.file.LoadedFile));
    ui.ShowIcon(m.style.IconId);
    const std::optional<PlayListRowKey> row = ui.SelectedPlayListRow();
    ShowTime(m, ui, row);
    FillPlayListRow(m, ui, row);
    TestVolumeLevels(m, ui);
    ui.EnableVolumeControls(true);
}

bool ApplyAutomaticOptions(KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    if (m.file.IsStyle) {
        if (m.options.AutoSetVolandMix == 1 && !(autoSetVol(m, ui) && autoMix(m, ui))) return false;
    } else if (m.options.AutoSet == 1 && !autoSetVol(m, ui)) {
        return false;
    }
    if (m.options.AutoPanSet == 1) AutoPanSet(m, programFolder);
    return true;
}

std::string Entry(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder) {
    const DocumentSnapshot before(m);
    // The row the pass is for is the one selected now: while a box the pass
    // raises is up, hand-offs add rows and an unreadable one takes the
    // selection.
    const std::optional<PlayListRowKey> row = ui.SelectedPlayListRow();
    // The windows learn of the file only once the pass has taken it: a
    // refused file leaves them showing the one that stays loaded.
    HeldWindowWrites held(ui);
    try {
        RunPass(m, held.Port(), player, programFolder, row);
        held.PassOn();
        return "";
    } catch (const PassFailed&) {
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "Entry");
    }
    before.RestoreInto(m);
    m.song.StyleNames.reset();
    return "failed";
}

}  // namespace kantibo
