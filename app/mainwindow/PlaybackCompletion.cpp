#include "mainwindow/PlaybackCompletion.h"

#include <optional>

#include "foundation/ReportErrors.h"
#include "platform/Player.h"
#include "playback/Dispatchers.h"
#include "playback/MainWindowPort.h"
#include "playback/ViewWindows.h"

namespace kantibo {
namespace {

using Command = std::optional<PlayerCommand>;

void ResetVolumeViewPlayButton(CommandContext& ctx) {
    ctx.views.SetControlTextIfLoaded("frmVolume", "cmdPlay", "Play");
}

void DuringPlayAll(KantiboModule1& m, CommandContext& ctx, int code, Command command) {
    PlayerState& p = m.player;
    // A play resumed after a pause still ends with Pause as the latest
    // command; it is the end of that play all the same.
    bool playEnded = code == kPlayerSuccessful && (command == PlayerCommand::Play || command == PlayerCommand::Pause);
    if (playEnded) {
        p.Stopped = true;
        ctx.window.SetPlayBarButtonPressed(PlayBarButton::Play, false);
        AutoPlay(m, ctx);
    } else if (code == kPlayerSuccessful && command == PlayerCommand::Open) {
        PlayBarAction(m, ctx, PlayBarCommand::Play);
    } else if (code == kPlayerAborted && command == PlayerCommand::Rewind && p.FileJustLoaded) {
        PlayBarAction(m, ctx, PlayBarCommand::Play);
        AutoPlay(m, ctx);
    } else {
        p.PlayAllActive = false;
    }
    ResetVolumeViewPlayButton(ctx);
}

void OutsidePlayAll(KantiboModule1& m, CommandContext& ctx, int code, Command command) {
    PlayerState& p = m.player;
    if (code == kPlayerSuccessful && (command == PlayerCommand::Play || command == PlayerCommand::Pause)) {
        p.Stopped = true;
        ctx.player.SendCommand(PlayerCommand::Stop);
        ctx.player.SendCommand(PlayerCommand::Rewind);
        ctx.window.SetPlayBarButtonPressed(PlayBarButton::Play, false);
        ResetVolumeViewPlayButton(ctx);
        if (ctx.window.IsPlayBarButtonPressed(PlayBarButton::Repeat) && !p.PlayAllActive) {
            p.Stopped = false;
            PlayBarAction(m, ctx, PlayBarCommand::Play);
        }
    }
    if (code == kPlayerAborted && command == PlayerCommand::Rewind && m.options.AutoStop == 1) {
        // The guard against hung style notes plays and stops once more after
        // a user stop; the stop it sends comes back here and clears the flag.
        if (p.HungNoteToggle) {
            p.HungNoteToggle = false;
        } else {
            PlayBarAction(m, ctx, PlayBarCommand::Play);
            PlayBarAction(m, ctx, PlayBarCommand::Stop);
            p.HungNoteToggle = true;
        }
    }
    if (code == kPlayerSuccessful && command == PlayerCommand::Open && p.PlayAfterOpen)
        PlayBarAction(m, ctx, PlayBarCommand::Play);
}

}  // namespace

void OnPlayerDone(KantiboModule1& m, CommandContext& ctx, int notifyCode) {
    try {
        const Command command = ctx.player.Command();
        ctx.window.SetElapsedTimerRunning(false);
        if (m.player.PlayAllActive) DuringPlayAll(m, ctx, notifyCode, command);
        else OutsidePlayAll(m, ctx, notifyCode, command);
        // A report of an earlier command (the stop of the play before) can
        // come first; a double click still waits for its entry's open.
        if (!ctx.player.OpenReportPending()) m.player.PlayAfterOpen = false;
        m.player.FileJustLoaded = false;
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "MMCDone");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "MMCDone");
    }
}

}  // namespace kantibo
