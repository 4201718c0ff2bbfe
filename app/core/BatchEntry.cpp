#include "core/BatchEntry.h"

#include "core/Entry.h"
#include "core/ReadPass.h"
#include "foundation/FileFacts.h"
#include "foundation/ReportErrors.h"
#include "core/TrackRebuilder.h"
#include "core/WritePass.h"
#include "mixing/InsertedEvents.h"
#include "mixing/VolumeRating.h"

namespace kantibo {
namespace {

// A step whose own report has been shown, or that has nothing to report,
// ends the pass with "failed".
struct EntryFailed {};

void Require(bool completed) {
    if (!completed) throw EntryFailed{};
}

void ReadAgain(KantiboModule1& m, UiPort& ui) { Require(ProcessMidiTrack(m, ui, PassMode::Read) != "failed"); }

void ResetForEntry(KantiboModule1& m) {
    // Each file of the run is converted as if it were the only one.
    ClearFileFactsForPass(m);
    for (int flag = 0; flag <= 17; ++flag) m.EditFlags[static_cast<size_t>(flag)] = false;
    m.song.StyleNumber = -9;
}

void RunEntry(KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    ResetForEntry(m);
    m.image.FileImage = m.image.OriginalImage;
    // A file that loading refuses is never saved as a success: damage
    // would be passed on under a converted name.
    Require(ReadsAsOneWholeFile(m, ui));
    Require(RunWritePass(m, ui, !m.catalogue.TargetModel.empty()) != "failed");
    if (m.song.BankSelectMissing) {
        AddEvents(m, ui, "BankSelect");
        m.song.BankSelectMissing = false;
    }
    Require(AddVolumeLevels(m, ui));
    if (m.song.VolumesAdded) ReadAgain(m, ui);
    m.song.DisplayTempo = DisplayTempoFor(m.song.TempoBpm, m.song.TimeSigDen);
    TestVolumeLevels(m, ui);
    if (m.file.IsStyle && ModelUsesOneTouchSettings(m.catalogue.TargetModel)) {
        ReadAgain(m, ui);
        // Damaged settings would be replaced by the default ones, or saved
        // with broken framing.
        Require(CompleteOneTouchSettings(m, ui, programFolder));
    }
    m.file.LoadedFile = m.file.CurrentFile;
    Require(ApplyAutomaticOptions(m, ui, programFolder));
    m.image.FileImage.set(0, 'M');
}

}  // namespace

std::string batchEntry(KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    try {
        RunEntry(m, ui, programFolder);
        return "";
    } catch (const EntryFailed&) {
    } catch (const RuntimeError& error) {
        ReportErrors(ui, error, "batchEntry");
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "batchEntry");
    }
    return "failed";
}

}  // namespace kantibo
