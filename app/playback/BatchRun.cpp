#include "playback/BatchRun.h"

#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "core/BatchEntry.h"
#include "core/DocumentSnapshot.h"
#include "core/Entry.h"
#include "core/MidiLibraryConversion.h"
#include "core/Pipeline.h"
#include "core/Saving.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "foundation/TrackPrimitives.h"
#include "platform/FileDialogs.h"
#include "playback/BatchFolder.h"
#include "playback/BatchRowUi.h"
#include "playback/Dispatchers.h"
#include "playback/FileKinds.h"
#include "playback/LoadEntry.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "system/FileAccess.h"

namespace kantibo {
namespace {

constexpr int32_t kFormatLowByte = 9;
constexpr const char* kCouldNotSave = "The file could not be saved";
constexpr const char* kPlayingRefusal = "Please wait until the playing stops before saving";
// Lines of the closing message before the rest is only counted.
constexpr size_t kListedRows = 20;

// Saving into the batch folder asks nothing; the saver still wants dialogs.
class NoDialogs : public FileDialogs {
public:
    std::optional<std::string> ChooseSaveFile(const std::string&) override { return std::nullopt; }
    bool AskOkCancel(const std::string&) override { return false; }
    std::string RemovableDiskFolder() override { return {}; }
};

struct RowResult {
    bool saved = false;
    std::string note;
    // Saved under a numbered name: an output of its own name was written
    // earlier in the run.
    bool renamed = false;
};

// The reason, after whatever the processing showed on the way to it.
std::string Account(const BatchRowUi& rowUi, const std::string& reason) {
    std::string note;
    for (const std::string& message : rowUi.Messages()) {
        if (message == reason) continue;
        note += message + " ";
    }
    return note + reason;
}

RowResult Refused(const BatchRowUi& rowUi, const std::string& reason) { return {false, Account(rowUi, reason), false}; }

void MarkRow(PlayList& list, size_t index, const RowResult& result) {
    PlayListRow row = list.Row(index);
    PlayListCell& name = row.SubItem(kSubFileName);
    if (result.saved) {
        name.bold = true;
    } else {
        name.colour = kPlayListRed;
        name.bold = false;
    }
    row.note = result.note;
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

// The name the saver gives the output of an entry of this name.
std::string OutputName(const KantiboModule1& m, const std::string& name) {
    return m.file.IsStyle ? StyleNameForModel(name, m.catalogue.TargetModel) : name;
}

std::string NumberedName(const std::string& name, int number) {
    const std::string mark = " (" + std::to_string(number) + ")";
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return name + mark;
    return name.substr(0, dot) + mark + name.substr(dot);
}

class BatchRunner {
public:
    BatchRunner(KantiboModule1& m, CommandContext& ctx) : m_(m), ctx_(ctx), rowUi_(ctx.ui) {}

    RowResult Row(size_t index) {
        rowUi_.StartRow();
        try {
            return ProcessRow(index);
        } catch (const RuntimeError& error) {
            ReportErrors(rowUi_.Port(), error, "ProcessBatch");
        } catch (const std::exception& error) {
            ReportErrors(rowUi_.Port(), error, "ProcessBatch");
        }
        return Refused(rowUi_, kCouldNotProcess);
    }

private:
    // The checks and refusals of loading the entry with "Next", then the
    // processing and the save.
    RowResult ProcessRow(size_t index) {
        const PlayListRow& row = ctx_.playList.Row(index);
        const std::string name = row.SubItem(kSubFileName).text;
        const std::string path = row.Path();
        if (LoadFileBytes(m_.image, path) == "failed") return Refused(rowUi_, kCouldNotOpen);

        ctx_.ui.SetStatusText("Processing " + name + " now....");
        ctx_.window.ScrollPlayListRowIntoView(index);
        ctx_.window.Repaint();
        m_.file.CurrentFile = path;

        const ByteImage& image = m_.image.FileImage;
        if (image.size() > kFormatLowByte && image.at(kFormatLowByte) != 0) {
            if (Type1MidiFile(m_) == "failed") return Refused(rowUi_, kCouldNotConvert);
            if (image.size() <= kFormatLowByte || image.at(kFormatLowByte) != 0)
                return Refused(rowUi_, kCouldNotConvert);
        }

        EntryKind kind = KindOfEntry(path);
        if (kind == EntryKind::Audio) kind = EntryKind::MidiLike;
        SetKindFlags(m_.file, kind);
        if (m_.file.IsStyle)
            if (const auto refusal = StyleRefusal(m_)) return Refused(rowUi_, *refusal);
        if (batchEntry(m_, rowUi_.Port(), ctx_.programFolder) == "failed") return Refused(rowUi_, kCouldNotProcess);
        // Without chunks after its song data a style has nothing to be
        // played by; one that lost them in the conversion of several tracks
        // would be saved without its CASM.
        if (m_.file.IsStyle && HasNothingAfterSongTrack(m_.image.FileImage)) return Refused(rowUi_, kStyleWithoutChunks);
        return Save(name);
    }

    RowResult Save(const std::string& name) {
        if (!m_.player.Stopped) return Refused(rowUi_, kPlayingRefusal);
        std::string saveName = name;
        std::string target = JoinPath(m_.options.BatchFolder, OutputName(m_, name));
        for (int number = 2; written_.count(target) != 0; ++number) {
            saveName = NumberedName(name, number);
            target = JoinPath(m_.options.BatchFolder, OutputName(m_, saveName));
        }
        NoDialogs noDialogs;
        if (SaveStyle(m_, rowUi_.Port(), ctx_.player, noDialogs, saveName, "batch") == "failed")
            return Refused(rowUi_, kCouldNotSave);
        written_.insert(target);
        const bool renamed = saveName != name;
        std::string saved = "Saved as " + target;
        if (renamed) saved += ": a file of its own name was written before in this run.";
        return {true, Account(rowUi_, saved), renamed};
    }

    KantiboModule1& m_;
    CommandContext& ctx_;
    BatchRowUi rowUi_;
    std::set<std::string> written_;
};

bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// A row that is a file of the output folder by another name (a symbolic or
// hard link into it, either way) would be overwritten by an output: the
// saver writes through links and keeps a file's other names.
bool IsAnOutputFile(const PlayListRow& row, const std::set<FileIdentity>& outputFiles) {
    const std::optional<FileIdentity> file = IdentityOf(row.Path());
    return file && outputFiles.count(*file) != 0;
}

std::string ClosingMessage(const std::vector<std::string>& lines) {
    std::string text = "Batch process is finished. Not every file was saved under its own name:";
    for (size_t i = 0; i < lines.size() && i < kListedRows; ++i) text += "\r\n" + lines[i];
    if (lines.size() > kListedRows) text += "\r\n... and " + std::to_string(lines.size() - kListedRows) + " more.";
    return text;
}

// The run highlighted its rows in turn; the labels, the time and the views
// still show the loaded file, so the highlight goes back to its row. With
// no row of a loaded file the last marked row stays highlighted.
void HighlightLoadedRow(const KantiboModule1& m, CommandContext& ctx) {
    const std::optional<size_t> index = LoadedFileRow(m, ctx.playList);
    if (!index) return;
    ctx.playList.Select(*index);
    ctx.window.ScrollPlayListRowIntoView(*index);
}

}  // namespace

std::vector<std::string> ProcessBatch(KantiboModule1& m, CommandContext& ctx, bool checkedOnly) {
    std::vector<std::string> told;
    BatchRunner runner(m, ctx);
    const size_t count = ctx.playList.Count();
    for (size_t index = 0; index < count && index < ctx.playList.Count(); ++index) {
        if (IsPassedOver(ctx.playList.Row(index), checkedOnly)) continue;
        const std::string name = ctx.playList.Row(index).SubItem(kSubFileName).text;
        const RowResult result = runner.Row(index);
        MarkRow(ctx.playList, index, result);
        if (!result.saved || result.renamed) told.push_back(name + ": " + result.note);
        ctx.window.Repaint();
    }
    return told;
}

std::optional<std::string> BatchRefusal(const KantiboModule1& m, const CommandContext& ctx, bool checkedOnly) {
    const std::string& folder = m.options.BatchFolder;
    if (const auto refusal = OutputFolderRefusal(folder)) return refusal;
    const std::set<FileIdentity> outputFiles = IdentitiesInFolder(folder);
    for (const PlayListRow& row : ctx.playList.Rows()) {
        if (IsPassedOver(row, checkedOnly)) continue;
        if (SameFolder(row.SubItem(kSubFolder).text, folder) || IsAnOutputFile(row, outputFiles))
            return kOutputFolderHoldsSources;
    }
    return std::nullopt;
}

bool RunBatch(KantiboModule1& m, CommandContext& ctx, bool checkedOnly) {
    if (const auto refusal = BatchRefusal(m, ctx, checkedOnly)) {
        ctx.ui.ShowMessage(*refusal);
        return false;
    }
    if (!m.player.Stopped) PlayBarAction(m, ctx, PlayBarCommand::Stop);
    const DocumentSnapshot before(m);
    m.player.BatchRunning = true;
    const std::vector<std::string> told = ProcessBatch(m, ctx, checkedOnly);
    m.player.BatchRunning = false;
    // The document loaded before comes back whole, its correction flags
    // with it: they describe that file, not the rows of the run.
    before.RestoreInto(m);
    HighlightLoadedRow(m, ctx);
    ctx.ui.SetStatusText("Batch process is finished");
    if (!told.empty()) ctx.ui.ShowMessage(ClosingMessage(told));
    return true;
}

}  // namespace kantibo
