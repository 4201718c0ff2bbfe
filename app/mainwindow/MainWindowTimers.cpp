#include "mainwindow/MainWindowTimers.h"

#include "core/Mailbox.h"
#include "foundation/ReportErrors.h"
#include "foundation/UiPort.h"
#include "mainwindow/ElapsedTime.h"
#include "platform/Clock.h"
#include "playback/Dispatchers.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "playback/PlayListRows.h"

namespace kantibo {

void ElapsedTimerTick(KantiboModule1& m, CommandContext& ctx) {
    try {
        const PlayerState& p = m.player;
        std::string elapsed = DiffTime(p.PlayStartTime, ctx.clock.TimeOfDay());
        std::string text = p.ListPosText + elapsed + " " + p.TotalTimeText;
        ctx.window.SetCompactTimeText(text);
        ctx.window.SetMainTimeText(text);
        int seconds = ElapsedSeconds(elapsed);
        if (ctx.window.ProgressMax() > seconds) ctx.ui.SetPlayProgress(seconds, -1);
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "Timer");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "Timer");
    }
}

void MailboxTick(KantiboModule1& m, CommandContext& ctx) {
    try {
        std::vector<std::string> paths = TakeMailbox(ctx.programFolder);
        bool hideDetails = ctx.ui.HideFileDetails();
        int number = static_cast<int>(ctx.playList.Count());
        for (const auto& path : paths) AddFileRow(m, ctx, path, ++number, hideDetails);
    } catch (const std::exception&) {
        // A hand-off that cannot be taken is left for nobody to see, as the
        // second instance has long gone.
    }
}

}  // namespace kantibo
