#include "playback/PlayAll.h"

#include <algorithm>

#include "foundation/ReportErrors.h"
#include "foundation/UiPort.h"
#include "platform/Player.h"
#include "playback/Dispatchers.h"
#include "playback/FileKinds.h"
#include "playback/LoadEntry.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"

namespace kantibo {
namespace {

// Rows Play All does not stop at: no name, or a pad, whose pads are played
// one by one in their own window.
bool PassedOverByPlayAll(const PlayListRow& row) {
    const std::string& name = row.SubItem(kSubFileName).text;
    return name.empty() || KindOfEntry(name) == EntryKind::Pad;
}

}  // namespace

void StartPlayAll(KantiboModule1& m, CommandContext& ctx) {
    PlayList& list = ctx.playList;
    if (list.Empty()) return;
    PlayerState& p = m.player;
    p.PlayAllActive = true;
    if (p.PlayListIndex > 0) --p.PlayListIndex;
    const auto first = static_cast<size_t>(std::max(p.PlayListIndex, 0));
    if (first < list.Count() && list.Row(first).bold)
        for (size_t i = 0; i < list.Count(); ++i) list.SetBold(i, false);
    AutoPlay(m, ctx);
}

void AutoPlay(KantiboModule1& m, CommandContext& ctx) {
    PlayerState& p = m.player;
    PlayList& list = ctx.playList;
    try {
        // An entry that cannot be loaded has shown its message; Play All
        // goes on with the next one rather than wait for a report that
        // will never come.
        for (;;) {
            if (p.PlayListIndex < 0) p.PlayListIndex = 0;
            while (static_cast<size_t>(p.PlayListIndex) < list.Count() &&
                   PassedOverByPlayAll(list.Row(static_cast<size_t>(p.PlayListIndex))))
                ++p.PlayListIndex;
            if (static_cast<size_t>(p.PlayListIndex) >= list.Count()) {
                p.PlayAllActive = false;
                return;
            }
            const auto row = static_cast<size_t>(p.PlayListIndex);
            const std::string path = list.Row(row).Path();
            list.Select(row);
            list.SetBold(row, true);
            ctx.window.ScrollPlayListRowIntoView(row);
            ++p.PlayListIndex;
            if (LoadPlayListEntry(m, ctx, path, EntryLoader::PlayAll) != LoadOutcome::Loaded) {
                list.SetBold(row, false);  // bold marks the entries that were loaded
                continue;
            }

            if (const std::string reason = ctx.player.LastError(); !reason.empty()) {
                // The player cannot open anything: no report will come.
                p.PlayAllActive = false;
                ctx.ui.ShowMessage(reason);
                return;
            }
            list.SetBold(row, true);
            ctx.ui.SetStatusText("Click Stop to terminate PlayAll.");
            return;
        }
    } catch (const RuntimeError& error) {
        p.PlayAllActive = false;
        ReportErrors(ctx.ui, error, "AutoPlay");
    } catch (const std::exception& error) {
        p.PlayAllActive = false;
        ReportErrors(ctx.ui, error, "AutoPlay");
    }
}

}  // namespace kantibo
