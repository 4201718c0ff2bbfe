#include "playback/Transport.h"

#include "foundation/TextCase.h"
#include "foundation/UiPort.h"
#include "platform/Clock.h"
#include "platform/Player.h"
#include "playback/Dispatchers.h"
#include "playback/FileKinds.h"
#include "playback/LoadEntry.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "playback/QuickAudition.h"
#include "playback/ViewWindows.h"

namespace kantibo {
namespace {

// Makes row `index` the one shown as current: selected, bold, in view, and
// named in the compact player. Returns its path.
std::string ShowAsCurrent(CommandContext& ctx, size_t index) {
    const PlayListRow& row = ctx.playList.Row(index);
    const std::string path = row.Path();
    const std::string name = row.SubItem(kSubFileName).text;
    ctx.playList.Select(index);
    ctx.playList.SetBold(index, true);
    ctx.window.ScrollPlayListRowIntoView(index);
    ctx.window.SetCompactFileText(name);
    return path;
}

bool HasNumber(const PlayList& list, int32_t playListIndex) {
    return !list.Row(static_cast<size_t>(playListIndex - 1)).text.empty();
}

// The play never started: the state and the buttons say so, and Play All,
// which would wait for its end, ends too.
void PlayRefusedByPlayer(KantiboModule1& m, CommandContext& ctx, const std::string& reason) {
    m.player.Stopped = true;
    m.player.PlayAllActive = false;
    ctx.window.SetElapsedTimerRunning(false);
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Play, false);
    ctx.ui.ShowMessage(reason);
}

// Play starts or resumes the sound, so nothing stays paused: a Pause
// pressed while nothing played (which only switched the clock on) is
// released, and the next Pause pauses with the button showing it.
void PressPlay(CommandContext& ctx) {
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Play, true);
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Pause, false);
}

void PlainPlay(KantiboModule1& m, CommandContext& ctx) {
    ctx.ui.SetStatusText("Click Stop to terminate");
    m.player.Stopped = false;
    ctx.window.SetElapsedTimerRunning(true);
    m.player.PlayStartTime = ctx.clock.TimeOfDay();
    ctx.ui.SetPlayProgress(0, -1);
    if (const PlayerResult played = ctx.player.SendCommand(PlayerCommand::Play); !played) {
        PlayRefusedByPlayer(m, ctx, played.error);
    }
}

}  // namespace

void PlayCommand(KantiboModule1& m, CommandContext& ctx) {
    if (m.file.CurrentFile.empty()) {
        ctx.window.SetPlayBarButtonPressed(PlayBarButton::Play, false);
        return;
    }
    PressPlay(ctx);
    ctx.ui.SetStatusText("Click Stop to terminate");
    const bool padFile = !m.file.IsStyle && FileEnding(m.file.CurrentFile) == "pad";

    if (m.file.IsStyle && m.options.QuickAuditionStyles == 1) {
        const bool endReported = QuickAudition(m, ctx);
        // Play All goes on from the end of "Ending B"; without it nothing
        // would ever tell it to.
        if (m.player.PlayAllActive && !endReported) AutoPlay(m, ctx);
    } else if (padFile) {
        // Pads are auditioned one at a time in their window; Play All does
        // not stop at one.
        if (m.player.PlayAllActive) AutoPlay(m, ctx);
        else ctx.views.Show("frmPad");
    } else {
        PlainPlay(m, ctx);
    }
}

void PlayWholeFile(KantiboModule1& m, CommandContext& ctx) {
    if (m.file.CurrentFile.empty()) {
        ctx.window.SetPlayBarButtonPressed(PlayBarButton::Play, false);
        return;
    }
    PressPlay(ctx);
    PlainPlay(m, ctx);
}

void PauseCommand(CommandContext& ctx) {
    ctx.player.SendCommand(PlayerCommand::Pause);
    if (!ctx.window.IsElapsedTimerRunning()) ctx.window.SetElapsedTimerRunning(true);
}

void StopCommand(KantiboModule1& m, CommandContext& ctx) {
    if (m.file.CurrentFile.empty()) return;
    PlayerState& p = m.player;
    if (p.PlayAllActive) ++p.PlayListIndex;
    ctx.player.SendCommand(PlayerCommand::Stop);
    ctx.ui.SetStatusText("Click Play or Next/Back to load another midi or style");
    p.Stopped = true;
    ctx.window.SetElapsedTimerRunning(false);
    ctx.player.SendCommand(PlayerCommand::Rewind);
    ctx.ui.SetPlayProgress(0, -1);
    ctx.window.SetMainTimeText(p.ListPosText + "00:00" + " " + p.TotalTimeText);
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Play, false);
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Repeat, false);
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Pause, false);
    if (p.PlayAllActive) --p.PlayListIndex;
}

void RepeatCommand(KantiboModule1& m, CommandContext& ctx) {
    // The button keeps the state the click gave it; only with nothing to
    // repeat is it released.
    if (m.file.CurrentFile.empty()) ctx.window.SetPlayBarButtonPressed(PlayBarButton::Repeat, false);
}

void NextCommand(KantiboModule1& m, CommandContext& ctx) {
    PlayerState& p = m.player;
    const bool playAllWasOn = p.PlayAllActive;
    p.PlayAllActive = false;
    StopCommand(m, ctx);
    const auto count = static_cast<int32_t>(ctx.playList.Count());
    if (count == 0) return;
    if (p.PlayListIndex < 0) p.PlayListIndex = 0;
    while (p.PlayListIndex + 1 <= count && !HasNumber(ctx.playList, p.PlayListIndex + 1)) ++p.PlayListIndex;
    if (p.PlayListIndex + 1 > count) return;

    const std::string path = ShowAsCurrent(ctx, static_cast<size_t>(p.PlayListIndex));
    ++p.PlayListIndex;
    if (LoadPlayListEntry(m, ctx, path, EntryLoader::Next) != LoadOutcome::Loaded) return;
    if (playAllWasOn) p.PlayAllActive = true;
}

void BackCommand(KantiboModule1& m, CommandContext& ctx) {
    PlayerState& p = m.player;
    const bool playAllWasOn = p.PlayAllActive;
    p.PlayAllActive = false;
    m.EditFlags[kFlagConvertedToType0] = false;
    StopCommand(m, ctx);
    const auto count = static_cast<int32_t>(ctx.playList.Count());
    if (count == 0 || p.PlayListIndex < 1) return;
    // An index left beyond the list by rows removed since counts from its end.
    if (p.PlayListIndex > count) p.PlayListIndex = count;
    while (!HasNumber(ctx.playList, p.PlayListIndex)) {
        --p.PlayListIndex;
        if (p.PlayListIndex < 2) return;
    }
    --p.PlayListIndex;
    if (p.PlayListIndex > 0) {
        const std::string path = ShowAsCurrent(ctx, static_cast<size_t>(p.PlayListIndex - 1));
        if (LoadPlayListEntry(m, ctx, path, EntryLoader::Back) != LoadOutcome::Loaded) return;
    }
    if (playAllWasOn) p.PlayAllActive = true;
}

}  // namespace kantibo
