#include "playback/LoadEntry.h"

#include "core/DocumentSnapshot.h"
#include "core/Entry.h"
#include "core/Pipeline.h"
#include "core/PreparedPlaybackFile.h"
#include "foundation/HeldWindowWrites.h"
#include "foundation/ProgramFolder.h"
#include "foundation/UiPort.h"
#include "platform/Player.h"
#include "playback/BusyCursor.h"
#include "playback/Dispatchers.h"
#include "playback/FileKinds.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "styles/CasmSectionReader.h"
#include "styles/StyleChunks.h"

namespace kantibo {
namespace {

constexpr const char* kReady = "Ready. Click Play, Save or any View bar button";
constexpr const char* kBreakDdRefusal =
    "Style contains Break DD and cannot be processed. This file may cause your instrument to freeze, "
    "necessitating a power restart. See mauanl appendix for corrective action.";
constexpr const char* kCasmLengthRefusal =
    "Style Casm has length problems and cannot be processed.See manual appendix for corrective action.";

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// After the entry of row `tried` was not loaded, the play list shows the
// file still loaded again: the highlight is back on its row, the tried row
// is no longer marked as loaded, and the compact player, which "Next" and
// "Back" told of the entry, names the loaded file.
void ShowLoadedEntryAgain(const KantiboModule1& m, CommandContext& ctx, std::optional<size_t> tried,
                          EntryLoader loader) {
    PlayList& list = ctx.playList;
    const std::optional<size_t> loaded = LoadedFileRow(m, list);
    if (tried && tried != loaded && *tried < list.Count()) list.SetBold(*tried, false);
    list.Select(loaded);
    if (loaded) ctx.window.ScrollPlayListRowIntoView(*loaded);
    if (loader != EntryLoader::PlayAll) ctx.window.SetCompactFileText(FileNameOf(m.file.LoadedFile));
}

}  // namespace

std::optional<size_t> LoadedFileRow(const KantiboModule1& m, const PlayList& list) {
    if (m.file.LoadedFile.empty()) return std::nullopt;
    const int32_t position = m.player.PlayListIndex;
    if (position >= 1 && static_cast<size_t>(position) <= list.Count() &&
        list.Row(static_cast<size_t>(position) - 1).Path() == m.file.LoadedFile)
        return static_cast<size_t>(position) - 1;
    for (size_t i = 0; i < list.Count(); ++i)
        if (list.Row(i).Path() == m.file.LoadedFile) return i;
    return std::nullopt;
}

bool HasNothingAfterSongTrack(const ByteImage& image) {
    if (image.size() < kTrackDataOffset) return false;
    const int64_t trackLength = image.be32(kTrackLengthOffset);
    return static_cast<int64_t>(image.size()) - 1 <= trackLength + 28;
}

std::optional<std::string> StyleRefusal(KantiboModule1& m) {
    try {
        m.image.TrackLength = SongTrackLength(m.image.FileImage);
    } catch (const std::exception&) {
        return std::nullopt;  // no song track to find a CASM behind; processing will say so
    }
    // A style without a CASM chunk leaves the flag as it was: it must not
    // carry over from the file before.
    m.style.CasmLengthProblem = false;
    if (Trimmed(GetChannels(m, "Break DD")) == kSectionFound) return kBreakDdRefusal;
    GetChannels(m, "Main A");
    if (m.style.CasmLengthProblem) return kCasmLengthRefusal;
    return std::nullopt;
}

void OpenInPlayer(KantiboModule1& m, CommandContext& ctx, const std::string& path) {
    const std::string name = FileNameOf(m.file.CurrentFile);
    m.style.IconId = FileIconId(m.style.IconCollection, name);
    ctx.ui.ShowIcon(m.style.IconId);
    ctx.ui.SetStatusText("Processing . It may take a few seconds.");
    ctx.ui.SetLevelIndicator(0);
    ctx.ui.SetFileNameText(name);
    m.song.SongName.clear();
    ctx.ui.SetInstStyleText("");
    ctx.ui.SetVolStatusText("");

    Player& player = ctx.player;
    player.SendCommand(PlayerCommand::Close);
    player.SetUpdateInterval(1000);
    player.SetTimeFormat(0);
    player.SetDeviceType("");  // the device follows the file
    player.SetFileName(path);
    player.SetNotify(true);
    player.SetWait(true);
    player.SendCommand(PlayerCommand::Open);
    m.file.LoadedFile = path;

    const double maximum = player.Length() / 1000.0;
    ctx.ui.SetPlayProgress(0, maximum);
    m.player.TotalTimeText = TotalTimeTextFor(maximum);
    if (const auto selected = ctx.playList.Selected())
        m.player.ListPosText = std::to_string(*selected + 1) + "/" + std::to_string(ctx.playList.Count()) + "  ";
    const std::string timeText = m.player.ListPosText + "00:00" + " " + m.player.TotalTimeText;
    ctx.ui.SetTimeText(timeText, timeText.size() <= 16 ? 12 : 10);
}

LoadOutcome LoadPlayListEntry(KantiboModule1& m, CommandContext& ctx, const std::string& path, EntryLoader loader) {
    // The labels, views and play-list details learn of the entry only once
    // it is loaded; a refused one leaves them showing the file loaded before.
    HeldWindowWrites held(ctx.ui);
    UiPort& ui = held.Port();
    std::optional<BusyCursor> busy;
    if (loader == EntryLoader::PlayAll) {
        ctx.window.Repaint();
    } else {
        ui.SetStatusText("Loading file. It may take a few seconds.");
        if (loader == EntryLoader::Next) busy.emplace(ctx.ui);
    }

    // The caller has selected the entry's row. It is held by its key: while
    // a box raised on the way is up, hand-offs add rows and an unreadable
    // one takes the selection.
    const std::optional<PlayListRowKey> rowKey =
        ctx.playList.Selected() ? std::optional(ctx.playList.KeyOf(*ctx.playList.Selected())) : std::nullopt;
    const auto row = [&] { return rowKey ? ctx.playList.IndexOf(*rowKey) : std::nullopt; };
    const DocumentSnapshot previous(m);
    const auto notLoaded = [&](LoadOutcome outcome) {
        previous.RestoreInto(m);
        ShowLoadedEntryAgain(m, ctx, row(), loader);
        return outcome;
    };
    m.file.CurrentFile = path;
    m.EditFlags[kFlagConvertedToType0] = false;
    const EntryKind kind = KindOfEntry(path);
    SetKindFlags(m.file, kind);

    if (kind == EntryKind::Audio) {
        held.PassOn();
        m.file.CurrentFolder = FolderOf(path);
        OpenInPlayer(m, ctx, path);
        if (loader != EntryLoader::PlayAll) m.player.FileJustLoaded = true;
        ctx.ui.SetStatusText(kReady);
        return LoadOutcome::Loaded;
    }

    if (ReadFileForProcessing(m, ui, path) == "failed") return notLoaded(LoadOutcome::Failed);
    m.file.CurrentFolder = FolderOf(path);

    if (m.file.IsStyle) {
        // Such a style has no CASM for Play All to play it by.
        if (loader == EntryLoader::PlayAll && HasNothingAfterSongTrack(m.image.FileImage))
            return notLoaded(LoadOutcome::PassedOver);
        // Play All refuses what the play list refuses, so one file gets one
        // answer whichever way it is loaded; it keeps the row and goes on.
        if (loader == EntryLoader::Next || loader == EntryLoader::PlayAll) {
            if (const auto refusal = StyleRefusal(m)) {
                previous.RestoreInto(m);
                busy.reset();
                ctx.ui.ShowMessage(*refusal);
                // Removing the refused entry's row loads the first row. The
                // box may have let a hand-off take the selection, so the
                // refused row is selected again first.
                const std::optional<size_t> refused = row();
                if (loader == EntryLoader::Next && refused) {
                    ctx.playList.Select(*refused);
                    PlayListAction(m, ctx, PlayListCommand::Delete);
                } else {
                    ShowLoadedEntryAgain(m, ctx, refused, loader);
                }
                return LoadOutcome::Failed;
            }
        }
    }

    // Entry has shown its own message and put back what it changed; the
    // file as read goes too.
    if (Entry(m, ui, ctx.player, ctx.programFolder) == "failed") return notLoaded(LoadOutcome::Failed);
    held.PassOn();
    // Without a playback file nothing will be reported for Play All to go
    // on from; prepareMidi has reported why.
    if (prepareMidi(m, ctx.ui, ctx.player, ctx.programFolder) == "failed" && loader == EntryLoader::PlayAll)
        return LoadOutcome::Failed;

    if (loader != EntryLoader::PlayAll) m.player.FileJustLoaded = true;
    ctx.ui.SetStatusText(kReady);
    return LoadOutcome::Loaded;
}

}  // namespace kantibo
