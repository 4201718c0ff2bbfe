/*
 * Builds play-list rows from files on disk. The Add command gathers names from a dialog, and every
 * added file passes through AddFileRow and WriteListView into AppendRow, which checks type and
 * existence and fills the name, folder, size and date cells. Unless details are hidden,
 * FillDetails then reads the file and fills the remaining cells. Errors raised while appending are
 * reported per file, except the not-found ones, which drop the file quietly.
 */
#include "playback/PlayListRows.h"

#include <chrono>
#include <filesystem>

#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "foundation/UiPort.h"
#include "foundation/Windows1252Text.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "playback/BusyCursor.h"
#include "playback/Dispatchers.h"
#include "playback/FileKinds.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "playback/ViewUnloading.h"

namespace kantibo {
namespace {

constexpr const char* kAddFilesTitle = "Select one or more files";
constexpr const char* kAddFilesPatterns =
    "*.mid;*.sty;*.pcs;*.bcs;*.sst;*.prs;*.pst;*.kar;*.wav;*.mp3;*.pad;*.vce;*.VCE;*.mgv;*.liv;*.sar;*.clv;*.swv;"
    "*.org;*.drm;*.ldr;*.sfx;*.lsf ";

// The same pattern list serves as the filter's caption and as its pattern, giving
// "Files(<patterns>)|<patterns>|".
std::string AddFilesFilter() {
    const std::string patterns = kAddFilesPatterns;
    return "Files(" + patterns + ")|" + patterns + "|";
}

// Key and copyright show "None" when there is nothing but blanks.
std::string NoneWhenBlank(const std::string& text) {
    // An empty text also has no non-blank character, so it too becomes "None".
    return text.find_first_not_of(' ') == std::string::npos ? "None" : text;
}

// The clock's short form is the date alone; it may hold blanks of its own
// ("14 Dec 2026"), so the text is taken whole.
std::string ShortDateOf(const Clock& clock, std::filesystem::file_time_type written) {
    // The file-system time is converted to the system clock first, because the clock takes a
    // time_t.
    const auto moment = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    return clock.ShortDate(moment);
}

void FillDetails(CommandContext& ctx, size_t rowIndex, const std::string& path, int number) {
    FileDetails details;
    const std::string result = GetFileDetails(path, ctx.ui, details);
    PlayListRow row = ctx.playList.Row(rowIndex);
    // A file whose details failed, or that does not begin with "MT", gets a red name cell and no
    // detail cells; the row at number - 1 is then selected when that position exists.
    if (result == "failed" || !details.StartsWithMT) {
        row.SubItem(kSubFileName).colour = kPlayListRed;
        ctx.playList.SetRow(rowIndex, std::move(row));
        if (number >= 1 && static_cast<size_t>(number) <= ctx.playList.Count())
            ctx.playList.Select(static_cast<size_t>(number - 1));
        return;
    }
    const auto cells = PlayListDetailCells(details);
    // The cells go to consecutive sub-items from kSubTempo on, in the order PlayListDetailCells
    // returns them.
    for (size_t k = 0; k < cells.size(); ++k) row.SubItem(kSubTempo + static_cast<int>(k)).text = cells[k];
    ctx.playList.SetRow(rowIndex, std::move(row));
    // A zero numerator only raises a warning; the row keeps its cells.
    if (details.TimeSigNum == 0) ctx.ui.SetWarningText("Item " + std::to_string(number) + " has no Time Signature");
}

void AppendRow(CommandContext& ctx, const std::string& path, int number, bool hideDetails) {
    const std::string name = FileNameOf(path);
    // Types that are not accepted leave no row and no message.
    if (!IsAcceptedPlayListType(name)) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;  // gone or never there: no row, no message
    const auto written = std::filesystem::last_write_time(path, ec);
    // A failed time or size query also drops the row silently.
    if (ec) return;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return;

    PlayListRow row;
    row.text = PlayListNumberText(number);
    row.SubItem(kSubFileName).text = name;
    row.SubItem(kSubFolder).text = FolderOf(path);
    row.SubItem(kSubSize).text = PlayListSizeText(size);
    row.SubItem(kSubDate).text = ShortDateOf(ctx.clock, written);
    // Hidden detail cells hold a single blank rather than staying empty.
    if (hideDetails)
        for (int k = kSubTempo; k <= kSubVariations; ++k) row.SubItem(k).text = " ";
    ctx.playList.Append(std::move(row));
    ctx.ui.SetStatusText("Added item number " + std::to_string(number));
    // The row is appended first, so FillDetails can reach it by its index, the last one.
    if (!hideDetails) FillDetails(ctx, ctx.playList.Count() - 1, path, number);
}

}  // namespace

std::string PlayListSizeText(std::uintmax_t bytes) {
    // 0 gives an empty cell, while 1234567 gives "1,234,567".
    if (bytes == 0) return {};
    const std::string digits = std::to_string(bytes);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose distance from the end is a multiple of three: for
        // "1234567" (size 7), i = 1 gives 6 and i = 4 gives 3.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::array<std::string, 7> PlayListDetailCells(const FileDetails& details) {
    // Non-style files show "NA"; a style shows the last character of each of its first four Main
    // markers, so markers ending A, B, C and D give "ABCD".
    std::string variations = "NA";
    if (details.IsStyle) {
        variations.clear();
        for (size_t i = 0; i < details.MainMarkers.size() && i < 4; ++i) variations += details.MainMarkers[i].back();
    }
    return {
        std::to_string(details.DisplayTempo),
        std::to_string(details.TimeSigNum) + "/" + std::to_string(details.TimeSigDen),
        NoneWhenBlank(details.KeyName),
        Utf8FromWindows1252(NoneWhenBlank(details.CopyrightText)),
        details.HasMegaVoices ? "Yes" : "No",
        details.FormatByte == 1 ? "1" : "0",
        Utf8FromWindows1252(variations),
    };
}

void WriteListView(KantiboModule1& /*m*/, CommandContext& ctx, const std::string& path, int number,
                   bool hideDetails) {
    try {
        AppendRow(ctx, path, number, hideDetails);
    } catch (const RuntimeError& error) {
        const int32_t n = error.number();
        // Error 52 and the not-found errors leave the file out without a message; any other error
        // is reported with the path appended to the source name.
        if (n == 52 || n == kErrFileNotFound || n == kErrPathNotFound) return;
        ReportErrors(ctx.ui, error, "WriteListView" + path);
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "WriteListView" + path);
    }
}

void AddFileRow(KantiboModule1& m, CommandContext& ctx, const std::string& path, int number, bool hideDetails) {
    WriteListView(m, ctx, path, number, hideDetails || IsAudioName(path));
}

void AddToPlayList(KantiboModule1& m, CommandContext& ctx) {
    try {
        // Numbering continues after the rows already present: with 5 rows, the first new row is
        // number 6.
        int count = static_cast<int>(ctx.playList.Count());
        const std::vector<std::string> chosen =
            ctx.dialogs ? ctx.dialogs->ChooseOpenFiles(kAddFilesTitle, m.file.CurrentFolder, AddFilesFilter())
                        : std::vector<std::string>{};
        if (!chosen.empty()) {
            ctx.window.Repaint();
            const std::string folder = FolderOf(chosen.front());
            BusyCursor busy(ctx.ui);
            // Here the question comes from 100 chosen files on.
            if (chosen.size() > 99 && !ctx.ui.HideFileDetails() && AskYesNo(ctx.ui, kHideDetailsQuestion) == "Yes")
                ctx.ui.SetHideFileDetails(true);
            const bool hide = ctx.ui.HideFileDetails();
            // Several names are taken from the last one returned to the first.
            for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
                AddFileRow(m, ctx, *it, ++count, hide);
            busy.Release();
            // The folder is taken from the first name before adding, but stored only after all
            // rows are added.
            m.file.CurrentFolder = folder;
            ctx.ui.SetStatusText("Ready to Play or Save");
            // PlayListIndex 0 counts as no current entry; when one is set, adding leaves the
            // selection and playback as they are.
            if (m.player.PlayListIndex == 0 && !ctx.playList.Empty()) {
                ctx.playList.Select(0);
                m.player.PlayListIndex = 0;
                if (m.player.Stopped) PlayBarAction(m, ctx, PlayBarCommand::Next);
            }
        }
        // Repaints even when the dialog returned nothing.
        ctx.window.Repaint();
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "Add to PlayList");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "Add to PlayList");
    }
}

}  // namespace kantibo
