/*
 * Handles clicks on the play list and the track menu. A row click makes the row current and loads
 * it through the play bar's Next. A double click plays that loaded entry, either at once or,
 * through PlayAfterOpen, when the open report arrives. Stop stops, rewinds and resets the time
 * display.
 */
#include "mainwindow/PlayListInteraction.h"

#include "foundation/UiPort.h"
#include "platform/Clock.h"
#include "platform/Player.h"
#include "playback/Dispatchers.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "playback/Transport.h"

namespace kantibo {

void PlayListRowClicked(KantiboModule1& m, CommandContext& ctx, size_t index) {
    // An index past the end of the list is ignored.
    if (index >= ctx.playList.Count()) return;
    ctx.playList.Select(index);
    m.player.PlayListIndex = static_cast<int32_t>(index);
    for (size_t i = 0; i < ctx.playList.Count(); ++i)
        if (i != index) ctx.playList.SetBold(i, false);
    PlayBarAction(m, ctx, PlayBarCommand::Next);
}

void PlayListRowDoubleClicked(KantiboModule1& m, CommandContext& ctx, size_t index) {
    // Only the row whose path is the loaded file counts; a double click on any other row does
    // nothing.
    if (index >= ctx.playList.Count() || ctx.playList.Row(index).Path() != m.file.CurrentFile) return;
    // While the open report is still pending, this flag has the done handler start the play when
    // the report comes in.
    if (ctx.player.OpenReportPending()) {
        m.player.PlayAfterOpen = true;
        return;
    }
    // The open was reported before the second click came: nothing else
    // will start the play.
    if (m.player.Stopped) PlayBarAction(m, ctx, PlayBarCommand::Play);
}

void TrackMenuPlay(KantiboModule1& m, CommandContext& ctx) { PlayWholeFile(m, ctx); }

void TrackMenuStop(KantiboModule1& m, CommandContext& ctx) {
    // With no file loaded there is nothing to stop or rewind.
    if (m.file.CurrentFile.empty()) return;
    ctx.player.SendCommand(PlayerCommand::Stop);
    ctx.ui.SetStatusText("Click Play or Next/Back to load another midi or style");
    m.player.Stopped = true;
    ctx.window.SetElapsedTimerRunning(false);
    ctx.player.SendCommand(PlayerCommand::Rewind);
    ctx.ui.SetPlayProgress(0, -1);
    // The time text is the list position, then "00:00", a blank and the total time.
    ctx.window.SetMainTimeText(m.player.ListPosText + "00:00" + " " + m.player.TotalTimeText);
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Play, false);
}

}  // namespace kantibo
