#include "playback/BatchRun.h"

#include <optional>

#include "core/DocumentSnapshot.h"
#include "core/Entry.h"
#include "core/MidiLibraryConversion.h"
#include "core/ProgramFolder.h"
#include "core/ReadPass.h"
#include "core/ReportErrors.h"
#include "core/Saving.h"
#include "core/TrackPrimitives.h"
#include "core/TrackRebuilder.h"
#include "core/WritePass.h"
#include "mixing/InsertedEvents.h"
#include "mixing/VolumeRating.h"
#include "platform/FileDialogs.h"
#include "playback/Dispatchers.h"
#include "playback/FileKinds.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "styles/AddOneTouchSettings.h"
#include "styles/CasmSectionReader.h"
#include "styles/OneTouchSettingsChunk.h"
#include "styles/OtsVoiceConversion.h"

namespace kantibo {
namespace {

constexpr const char* kDefaultOtsSource = "DefaultOts.sty";
// File header (14 bytes), "MTrk" and the track length.
constexpr int32_t kTrackDataStart = 22;
constexpr int32_t kFormatLowByte = 9;
constexpr int32_t kTrackLengthField = 18;

// A step whose own report has been shown, or that has nothing to report,
// ends the pass with "failed".
struct EntryFailed {};

void Require(bool completed) {
    if (!completed) throw EntryFailed{};
}

void ReadAgain(KantiboModule1& m, UiPort& ui) { Require(ProcessMidiTrack(m, ui, "read") != "failed"); }

void ResetForEntry(KantiboModule1& m) {
    m.song.TempoBpm = 0;
    for (int channel = 1; channel <= 16; ++channel) {
        m.voice.ChannelMsbOffset[static_cast<size_t>(channel)] = 0;
        m.voice.ChannelLsbOffset[static_cast<size_t>(channel)] = 0;
        m.voice.ChannelUsed[static_cast<size_t>(channel)] = false;
    }
    m.catalogue.OtsVoices.fill(std::string());
    for (int flag = 0; flag <= 17; ++flag) m.EditFlags[static_cast<size_t>(flag)] = false;
    m.tables.Vol.clear();
    m.song.StyleNumber = -9;
    m.song.StyleInstrumentId = 0;
}

void CompleteOneTouchSettings(KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    if (!m.file.IsStyle || !ModelUsesOneTouchSettings(m.catalogue.TargetModel)) return;
    ReadAgain(m, ui);
    HasOTS(m, ui);
    if (m.style.OtsStart < 1 && m.options.WantOTS == 1) {
        m.style.OtsSourceFile = JoinPath(programFolder, kDefaultOtsSource);
        AddOTS(m, ui);
    }
    ProcessOTS(m, ui);
}

void RunEntry(KantiboModule1& m, UiPort& ui, const std::string& programFolder) {
    ResetForEntry(m);
    m.image.FileImage = m.image.OriginalImage;
    const ByteImage& image = m.image.FileImage;
    // Not a MIDI file at all: saving it under a converted name would pass
    // the damage on as a success.
    Require(image.size() >= 2 && image.at(0) == 'M' && image.at(1) == 'T');
    Require(RunWritePass(m, ui, !m.catalogue.TargetModel.empty()) != "failed");
    if (m.song.BankSelectMissing) {
        AddEvents(m, ui, "BankSelect");
        m.song.BankSelectMissing = false;
    }
    Require(AddVolumeLevels(m, ui));
    if (m.song.VolumesAdded) ReadAgain(m, ui);
    m.song.DisplayTempo = DisplayTempoFor(m.song.TempoBpm, m.song.TimeSigDen);
    TestVolumeLevels(m, ui);
    CompleteOneTouchSettings(m, ui, programFolder);
    m.file.LoadedFile = m.file.CurrentFile;
    Require(ApplyAutomaticOptions(m, ui, programFolder));
    m.image.FileImage.set(0, 'M');
}

// Saving into the batch folder asks nothing; the saver still wants dialogs.
class NoDialogs : public FileDialogs {
public:
    std::optional<std::string> ChooseSaveFile(const std::string&) override { return std::nullopt; }
    bool AskOkCancel(const std::string&) override { return false; }
    std::string RemovableDiskFolder() override { return {}; }
};

enum class RowMark { Saved, Failed };

void MarkRow(PlayList& list, size_t index, RowMark mark) {
    PlayListRow row = list.Row(index);
    PlayListCell& name = row.SubItem(kSubFileName);
    if (mark == RowMark::Saved) {
        name.bold = true;
    } else {
        name.colour = kPlayListRed;
        name.bold = false;
    }
    list.SetRow(index, std::move(row));
    list.Select(index);
}

bool IsPassedOver(const PlayListRow& row, bool checkedOnly) {
    const PlayListCell& name = row.SubItem(kSubFileName);
    if (name.text.empty()) return true;
    if (name.colour == kPlayListRed) return true;
    if (IsAudioName(name.text)) return true;
    return checkedOnly && !row.checked;
}

// Enough of a MIDI file to find its format and its first track's length.
bool HasFileAndTrackHeaders(const ByteImage& image) {
    return image.size() >= kTrackDataStart && image.matches(0, "MThd") && image.matches(14, "MTrk");
}

// What became of one row.
enum class RowOutcome { PassedOver, Saved, Failed, FailedAndStop };

// The saver refuses while the player plays and then reports success; that
// refusal counts as a failure here, so a row is bold only when written.
bool SaveRow(KantiboModule1& m, CommandContext& ctx, const std::string& name) {
    if (!m.player.Stopped) return false;
    NoDialogs noDialogs;
    return SaveStyle(m, ctx.ui, ctx.player, noDialogs, name, "batch") != "failed";
}

RowOutcome ProcessStyle(KantiboModule1& m, CommandContext& ctx, const std::string& name) {
    const int64_t trackLength = m.image.FileImage.be32(kTrackLengthField);
    // A style without chunks after its song data has nothing to play by.
    if (static_cast<int64_t>(m.image.FileImage.size()) - 1 <= trackLength + 28) return RowOutcome::PassedOver;
    if (batchEntry(m, ctx.ui, ctx.programFolder) == "failed") return RowOutcome::Failed;
    m.style.CasmLengthProblem = false;
    GetChannels(m, "Main A");
    if (m.style.CasmLengthProblem) return RowOutcome::PassedOver;
    if (GetChannels(m, "Break DD") == kSectionFound) return RowOutcome::PassedOver;
    return SaveRow(m, ctx, name) ? RowOutcome::Saved : RowOutcome::Failed;
}

RowOutcome ProcessSong(KantiboModule1& m, CommandContext& ctx, const std::string& name) {
    if (batchEntry(m, ctx.ui, ctx.programFolder) == "failed") return RowOutcome::Failed;
    return SaveRow(m, ctx, name) ? RowOutcome::Saved : RowOutcome::FailedAndStop;
}

RowOutcome ProcessRow(KantiboModule1& m, CommandContext& ctx, size_t index) {
    const PlayListRow& row = ctx.playList.Row(index);
    const std::string name = row.SubItem(kSubFileName).text;
    const std::string path = row.Path();
    if (LoadFileBytes(m, path) == "failed") {
        ctx.ui.ShowMessage("failed");
        return RowOutcome::Failed;
    }
    if (m.image.FileImage.size() <= 1) return RowOutcome::PassedOver;

    ctx.ui.SetStatusText("Processing " + name + " now....");
    ctx.window.ScrollPlayListRowIntoView(index);
    ctx.window.Repaint();
    m.file.CurrentFile = path;

    if (!HasFileAndTrackHeaders(m.image.FileImage)) return RowOutcome::Failed;
    if (m.image.FileImage.at(kFormatLowByte) != 0) {
        if (Type1MidiFile(m) == "failed") return RowOutcome::FailedAndStop;
        if (!HasFileAndTrackHeaders(m.image.FileImage)) return RowOutcome::Failed;
        if (m.image.FileImage.at(kFormatLowByte) != 0) return RowOutcome::PassedOver;
    }

    EntryKind kind = KindOfEntry(path);
    if (kind == EntryKind::Audio) kind = EntryKind::MidiLike;
    SetKindFlags(m.file, kind);
    return kind == EntryKind::Style ? ProcessStyle(m, ctx, name) : ProcessSong(m, ctx, name);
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

void ProcessBatch(KantiboModule1& m, CommandContext& ctx, bool checkedOnly) {
    try {
        const size_t count = ctx.playList.Count();
        for (size_t index = 0; index < count && index < ctx.playList.Count(); ++index) {
            if (IsPassedOver(ctx.playList.Row(index), checkedOnly)) continue;
            const RowOutcome outcome = ProcessRow(m, ctx, index);
            if (outcome == RowOutcome::Saved) MarkRow(ctx.playList, index, RowMark::Saved);
            if (outcome == RowOutcome::Failed || outcome == RowOutcome::FailedAndStop)
                MarkRow(ctx.playList, index, RowMark::Failed);
            ctx.window.Repaint();
            if (outcome == RowOutcome::FailedAndStop) return;
        }
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "ProcessBatch");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "ProcessBatch");
    }
}

void RunBatch(KantiboModule1& m, CommandContext& ctx, bool checkedOnly) {
    if (!m.player.Stopped) PlayBarAction(m, ctx, "Stop");
    const DocumentSnapshot before(m);
    m.player.BatchRunning = true;
    ProcessBatch(m, ctx, checkedOnly);
    m.player.BatchRunning = false;
    // The document loaded before comes back whole, its correction flags
    // with it: they describe that file, not the rows of the run.
    before.RestoreInto(m);
    ctx.ui.SetStatusText("Batch process is finished");
}

}  // namespace kantibo
