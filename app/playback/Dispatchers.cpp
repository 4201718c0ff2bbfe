#include "playback/Dispatchers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>

#include "core/ProgramFolder.h"
#include "core/ReportErrors.h"
#include "core/UiPort.h"
#include "platform/Clock.h"
#include "platform/Player.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "playback/ViewWindows.h"

namespace kantibo {
namespace {

constexpr const char* kOpenFirst = "Please open a midi or style first";

std::string LowerLastThree(const std::string& path) {
    std::string tail = path.size() > 3 ? path.substr(path.size() - 3) : path;
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail;
}

void Play(KantiboModule1& m, CommandContext& ctx) {
    if (m.file.CurrentFile.empty()) {
        ctx.window.SetPlayBarButtonPressed(PlayBarButton::Play, false);
        return;
    }
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Play, true);
    ctx.ui.SetStatusText("Click Stop to terminate");
    m.player.Stopped = false;
    ctx.window.SetElapsedTimerRunning(true);
    m.player.PlayStartTime = ctx.clock.TimeOfDay();
    ctx.ui.SetPlayProgress(0, -1);
    ctx.player.SendCommand("Play");
}

void Pause(CommandContext& ctx) {
    ctx.player.SendCommand("Pause");
    if (!ctx.window.IsElapsedTimerRunning()) ctx.window.SetElapsedTimerRunning(true);
}

void Stop(KantiboModule1& m, CommandContext& ctx) {
    if (m.file.CurrentFile.empty()) return;
    PlayerState& p = m.player;
    if (p.PlayAllActive) ++p.PlayListIndex;
    ctx.player.SendCommand("Stop");
    ctx.ui.SetStatusText("Click Play or Next/Back to load another midi or style");
    p.Stopped = true;
    ctx.window.SetElapsedTimerRunning(false);
    ctx.player.SendCommand("prev");
    ctx.ui.SetPlayProgress(0, -1);
    ctx.window.SetMainTimeText(p.ListPosText + "00:00" + " " + p.TotalTimeText);
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Play, false);
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Repeat, false);
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Pause, false);
    if (p.PlayAllActive) --p.PlayListIndex;
}

void Repeat(KantiboModule1& m, CommandContext& ctx) {
    // The button keeps the state the click gave it; only with nothing to
    // repeat is it released.
    if (m.file.CurrentFile.empty()) ctx.window.SetPlayBarButtonPressed(PlayBarButton::Repeat, false);
}

bool IsSongForLyricView(const std::string& path) {
    std::string tail = LowerLastThree(path);
    return tail == "mid" || tail == "kar";
}

std::string GroupedSize(std::uintmax_t bytes) {
    std::string digits = std::to_string(bytes);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

bool IsListedType(const std::string& path) {
    static constexpr std::array<const char*, 22> kTypes = {
        "mid", "sty", "prs", "sst", "pcs", "pst", "bcs", "kar", "wav", "mp3", "pad",
        "vce", "mgv", "liv", "sar", "clv", "swv", "org", "drm", "ldr", "sfx", "lsf",
    };
    std::string tail = LowerLastThree(path);
    return std::any_of(kTypes.begin(), kTypes.end(), [&](const char* type) { return tail == type; });
}

}  // namespace

std::string ViewWindowForKey(const std::string& key) {
    static constexpr std::array<std::pair<const char*, const char*>, 15> kViews = {{
        {"Vol", "frmVolume"},
        {"Voices", "frmVoiceView"},
        {"Tempo", "frmTempoView"},
        {"Marker", "frmMarkerView"},
        {"Midi", "frmMidiList"},
        {"Icons", "frmIconView"},
        {"Fixes", "frmFixes"},
        {"Casm", "frmCasmView"},
        {"OTS", "frmOtsView"},
        {"MFD", "frmMfdView"},
        {"Lyrics", "frmLyricView"},
        {"Chords", "frmLyricView"},
        {"Text", "frmLyricView"},
        {"Pan", "frmPanView"},
        {"Effects", "frmEffectsView"},
    }};
    for (const auto& [k, window] : kViews)
        if (key == k) return window;
    return {};
}

void PlayBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key) {
    try {
        if (key == "Play") Play(m, ctx);
        else if (key == "Pause") Pause(ctx);
        else if (key == "Repeat") Repeat(m, ctx);
        else if (key == "Stop") Stop(m, ctx);
        // "Next", "Back" and "PlayAll" load entries through the processing
        // pipeline; they come with it.
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "PlayBarAction");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "PlayBarAction");
    }
}

void PlayListAction(KantiboModule1& /*m*/, CommandContext& /*ctx*/, const std::string& /*key*/) {
    // The play-list commands come with the play-list files and the batch run.
}

void ActionBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key) {
    try {
        if (key == "Exit") {
            ctx.window.CloseMainWindow();
        } else if (key == "SaveAs" || key == "Floppy") {
            // Saving itself comes with SaveStyle.
            if (m.file.LoadedFile.empty()) ctx.ui.ShowMessage(kOpenFirst);
        }
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "Action Bar Action");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "Action Bar Action");
    }
}

void ViewBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key) {
    try {
        std::string window = ViewWindowForKey(key);
        if (window.empty()) return;
        if (m.file.LoadedFile.empty()) {
            ctx.ui.ShowMessage(kOpenFirst);
            return;
        }
        if (m.file.IsAudio && key != "Icons") {
            ctx.ui.ShowMessage("This information is not available for audio files");
            return;
        }
        if ((key == "Casm" || key == "OTS" || key == "MFD") && !m.file.IsStyle) {
            ctx.ui.ShowMessage(key == "Casm" ? "Available only for style files " : "Available only for style files");
            return;
        }
        if ((key == "Lyrics" || key == "Chords" || key == "Text") && !IsSongForLyricView(m.file.CurrentFile)) {
            ctx.ui.ShowMessage("Available only for midi files ");
            return;
        }
        if (key == "Icons") {
            ctx.ui.SetStatusText(" Collecting Icons");
            ctx.window.Repaint();
            ctx.views.Show(window);
            ctx.ui.SetStatusText(" ");
            ctx.window.Repaint();
            return;
        }
        ctx.views.Show(window);
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "View Bar Action");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "View Bar Action");
    }
}

void AutoPlay(KantiboModule1& /*m*/, CommandContext& /*ctx*/) {
    // Play All loads entries through the processing pipeline; it comes with it.
}

void WriteListView(KantiboModule1& /*m*/, CommandContext& ctx, const std::string& path, int number,
                   bool /*hideDetails*/) {
    if (!IsListedType(path)) return;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return;  // a file that is gone is skipped, as a missing one always was
    auto written = std::filesystem::last_write_time(path, ec);
    if (ec) return;
    auto moment = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));

    PlayListRow row;
    row.text = PlayListNumberText(number);
    row.SubItem(kSubFileName).text = FileNameOf(path);
    row.SubItem(kSubFolder).text = FolderOf(path);
    row.SubItem(kSubSize).text = GroupedSize(size);
    row.SubItem(kSubDate).text = ctx.clock.ShortDate(moment);
    // The file's details (tempo, time signature, key ...) are read with the
    // play-list details; until then the row shows them as hidden.
    for (int k = kSubTempo; k <= kSubVariations; ++k) row.SubItem(k).text = " ";
    ctx.playList.Append(std::move(row));
    ctx.ui.SetStatusText("Added item number " + std::to_string(number));
}

}  // namespace kantibo
