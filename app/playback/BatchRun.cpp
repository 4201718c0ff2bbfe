#include "playback/BatchRun.h"

#include <optional>

#include "core/BatchEntry.h"
#include "core/DocumentSnapshot.h"
#include "core/MidiLibraryConversion.h"
#include "core/foundation/ReportErrors.h"
#include "core/Saving.h"
#include "core/foundation/TrackPrimitives.h"
#include "platform/FileDialogs.h"
#include "playback/Dispatchers.h"
#include "playback/FileKinds.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "styles/CasmSectionReader.h"

namespace kantibo {
namespace {

// File header (14 bytes), "MTrk" and the track length.
constexpr int32_t kTrackDataStart = 22;
constexpr int32_t kFormatLowByte = 9;
constexpr int32_t kTrackLengthField = 18;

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
    if (LoadFileBytes(m.image, path) == "failed") {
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
    if (!m.player.Stopped) PlayBarAction(m, ctx, PlayBarCommand::Stop);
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
