/*
 * Carries out the play-list commands that remove, clear, reorder and hand off rows, keeping the
 * visible list, the module's file and player state and the UI labels in step. Removals renumber
 * the rows and then go through AfterRemoval, which selects the first row and asks the play bar for
 * Next only when the player is stopped. Clearing stops playback and closes the views before
 * emptying the list. Moves swap a row with its neighbour while the number cells stay put, and the
 * batch dialog opens only for a non-empty list.
 */
#include "playback/PlayListCommands.h"

#include "foundation/UiPort.h"
#include "playback/Dispatchers.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "playback/ViewUnloading.h"

namespace kantibo {
namespace {

// Empties both the loaded and the current file name and blanks the four labels that describe that
// file; no player state is touched here.
void ForgetCurrentFile(KantiboModule1& m, CommandContext& ctx) {
    m.file.LoadedFile.clear();
    m.file.CurrentFile.clear();
    ctx.ui.SetFileNameText("");
    ctx.ui.SetSongNameText("");
    ctx.ui.SetCopyrightLabel("");
    ctx.ui.SetInstStyleText("");
}

// After "Del" and "DelCk": the first row becomes current and is loaded
// unless something plays; an empty list forgets the current file, while
// the player keeps what it has.
void AfterRemoval(KantiboModule1& m, CommandContext& ctx) {
    if (!ctx.playList.Empty()) {
        ctx.playList.Select(0);
        // The current entry becomes the first row, whatever it was before the removal.
        m.player.PlayListIndex = 0;
        if (m.player.Stopped) PlayBarAction(m, ctx, PlayBarCommand::Next);
        return;
    }
    ForgetCurrentFile(m, ctx);
    m.player.PlayListIndex = 0;
}

// Rows `a` and `b` change places; the number cells stay where they are.
void SwapEntries(PlayList& list, size_t a, size_t b) {
    // Copies are taken because SetRow replaces a row whole; swapping the text fields back lets
    // each position keep its number, so rows 3 and 4 trade file, check box and sub-items but still
    // read "003" and "004".
    PlayListRow first = list.Row(a);
    PlayListRow second = list.Row(b);
    std::swap(first.text, second.text);
    list.SetRow(a, std::move(second));
    list.SetRow(b, std::move(first));
}

void MoveSelectedEntry(KantiboModule1& m, CommandContext& ctx, bool up) {
    PlayList& list = ctx.playList;
    const auto selected = list.Selected();
    if (!selected) return;
    const size_t index = *selected;
    // Set before the edge check, so a move at either end still records the entry: with row 0
    // selected, Up leaves PlayListIndex at 1 and swaps nothing.
    m.player.PlayListIndex = static_cast<int32_t>(index + 1);
    // Up stops at the first row and Down at the last; index + 1 >= Count also stops both
    // directions in a one-row list.
    if (up ? index == 0 : index + 1 >= list.Count()) return;
    const size_t neighbour = up ? index - 1 : index + 1;
    SwapEntries(list, index, neighbour);
    // The selection follows the entry to its new place, so repeated presses keep moving the same
    // entry.
    list.Select(neighbour);
}

}  // namespace

void RenumberPlayList(PlayList& list) {
    for (size_t i = 0; i < list.Count(); ++i) {
        // Row i gets number i + 1; rows that already show it are skipped, so unchanged rows are
        // not rewritten.
        const std::string number = PlayListNumberText(static_cast<int>(i + 1));
        if (list.Row(i).text == number) continue;
        PlayListRow row = list.Row(i);
        row.text = number;
        list.SetRow(i, std::move(row));
    }
}

void DeleteSelectedEntry(KantiboModule1& m, CommandContext& ctx) {
    if (ctx.playList.Empty()) return;
    // With no selection nothing is removed, yet the rows are still renumbered and the first row
    // becomes current.
    if (const auto selected = ctx.playList.Selected()) ctx.playList.Remove(*selected);
    RenumberPlayList(ctx.playList);
    AfterRemoval(m, ctx);
}

void DeleteCheckedEntries(KantiboModule1& m, CommandContext& ctx) {
    PlayList& list = ctx.playList;
    // Walks from the end so that removing row i leaves the indices still to visit unchanged: with
    // rows 0 to 4 and rows 1 and 3 checked, row 3 goes first and index 1 still names the same row.
    for (size_t i = list.Count(); i-- > 0;)
        if (list.Row(i).checked) list.Remove(i);
    RenumberPlayList(list);
    AfterRemoval(m, ctx);
}

void ClearPlayList(KantiboModule1& m, CommandContext& ctx) {
    // Playback is stopped and the view forms unloaded only while something plays; a stopped player
    // skips both.
    if (!m.player.Stopped) {
        PlayBarAction(m, ctx, PlayBarCommand::Stop);
        UnloadViewForms(ctx.views);
    }
    ctx.playList.Clear();
    ctx.ui.SetPlayListFileText("");
    m.player.PlayListIndex = 0;
    ctx.ui.SetWarningText("");
    ctx.ui.SetStatusText("Click Add or Drag files to the PlayList window");
    ctx.window.SetMainTimeText("");
    ctx.window.SetCompactTimeText("");
    ForgetCurrentFile(m, ctx);
    ctx.ui.ClearIcon();
}

void MoveSelectedEntryUp(KantiboModule1& m, CommandContext& ctx) { MoveSelectedEntry(m, ctx, true); }

void MoveSelectedEntryDown(KantiboModule1& m, CommandContext& ctx) { MoveSelectedEntry(m, ctx, false); }

void OpenBatchDialog(CommandContext& ctx) {
    if (ctx.playList.Empty()) {
        ctx.ui.ShowMessage("Please select some files for processing first");
        return;
    }
    ctx.views.Show("frmBatch");
}

}  // namespace kantibo
