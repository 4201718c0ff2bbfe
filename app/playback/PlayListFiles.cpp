/*
 * Turns the play list into the text of a play-list file and back, and runs the Save and Load
 * commands around the file dialogs. Save builds the text from each row's path, writes it through
 * an atomic write and remembers the folder only on success. Load empties the list, splits the file
 * at its line ends, adds a row per non-empty path through AddFileRow with running numbers, selects
 * the first row and finally asks the play bar for Next.
 */
#include "playback/PlayListFiles.h"

#include <filesystem>

#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "foundation/TextFiles.h"
#include "foundation/UiPort.h"
#include "platform/FileDialogs.h"
#include "playback/BusyCursor.h"
#include "playback/Dispatchers.h"
#include "playback/FileKinds.h"
#include "playback/PlayListRows.h"
#include "playback/ViewUnloading.h"

namespace kantibo {

std::string PlayListFileText(const PlayList& list) {
    std::string text;
    // Each row contributes only its path; for two rows "a" and "b" the text is "a\r\nb\r\n\r\n".
    for (const PlayListRow& row : list.Rows()) text += row.Path() + "\r\n";
    return text + "\r\n";
}

PlayListFilePieces SplitPlayListFile(const std::string& text) {
    PlayListFilePieces pieces;
    size_t start = 0;
    // A line ends at each LF and a CR just before it is dropped, so CR LF and LF alone both end a
    // line; text after the last LF is never taken.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pieces.lines.push_back(std::move(line));
        start = end + 1;
    }
    // For "a\r\nb\r\n\r\n" there are three LFs: the lines are "a", "b" and "", and pieceCount is
    // 4.
    pieces.pieceCount = pieces.lines.size() + 1;
    return pieces;
}

void SavePlayList(KantiboModule1& m, CommandContext& ctx) {
    // The rows are visited by selecting each in turn: the last one stays
    // selected.
    if (!ctx.playList.Empty()) ctx.playList.Select(ctx.playList.Count() - 1);
    const std::string text = PlayListFileText(ctx.playList);
    // Without a dialog service nothing is saved, though the last row still ends up selected.
    if (!ctx.dialogs) return;
    const auto chosen = ctx.dialogs->ChooseSaveFileFiltered(m.file.PlayListFolder, kPlayListPresetName,
                                                            kPlayListFilter);
    if (!chosen || chosen->empty()) return;
    std::error_code ec;
    // A failing existence check sets ec and counts as no file, so no confirmation is asked.
    if (std::filesystem::exists(*chosen, ec) && !ctx.dialogs->AskOkCancel("This will replace existing file")) return;
    try {
        WriteFileAtomically(*chosen, text);
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "PlayListAction");
        return;
    }
    // The folder and the file-name label change only after the write succeeded.
    m.file.PlayListFolder = FolderOf(*chosen);
    ctx.ui.SetPlayListFileText(FileNameOf(*chosen));
}

void LoadPlayList(KantiboModule1& m, CommandContext& ctx) {
    if (!ctx.dialogs) return;
    const auto chosen = ctx.dialogs->ChooseOpenFile(m.file.PlayListFolder, kPlayListFilter);
    if (!chosen || chosen->empty()) return;

    // Cleared before reading, so the file's entries replace the old rows rather than adding to
    // them.
    ctx.playList.Clear();
    ctx.ui.SetPlayListFileText(FileNameOf(*chosen));
    const PlayListFilePieces pieces = SplitPlayListFile(ReadTextFileContents(ctx.ui, *chosen));
    // As pieceCount is line ends + 1, the question comes from 100 line ends on, blank lines
    // included, and is skipped when details are already hidden.
    if (pieces.pieceCount > 100 && !ctx.ui.HideFileDetails() && AskYesNo(ctx.ui, kHideDetailsQuestion) == "Yes")
        ctx.ui.SetHideFileDetails(true);

    {
        // The busy cursor lives only in this block, so it ends before Next runs.
        BusyCursor busy(ctx.ui);
        // Numbers count non-empty lines only; if the second path is rejected, the first and third
        // rows read "001" and "003".
        int count = 0;
        const bool hide = ctx.ui.HideFileDetails();
        for (const std::string& path : pieces.lines) {
            if (path.empty()) continue;
            AddFileRow(m, ctx, path, ++count, hide);
        }
        ctx.ui.SetStatusText("Ready to Play or Save");
        if (!ctx.playList.Empty()) ctx.playList.Select(0);
        m.player.PlayListIndex = 0;
    }
    // Next is asked for even when the list stayed empty.
    PlayBarAction(m, ctx, PlayBarCommand::Next);
}

}  // namespace kantibo
