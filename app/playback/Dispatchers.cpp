#include "playback/Dispatchers.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/foundation/ReportErrors.h"
#include "core/Saving.h"
#include "core/foundation/UiPort.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayList.h"
#include "playback/PlayAll.h"
#include "playback/PlayListCommands.h"
#include "playback/PlayListFiles.h"
#include "playback/PlayListRows.h"
#include "playback/Transport.h"
#include "playback/ViewWindows.h"

namespace kantibo {
namespace {

constexpr const char* kOpenFirst = "Please open a midi or style first";
constexpr const char* kCompactPlayer = "frmminiKantibo";

std::string LowerLastThree(const std::string& path) {
    std::string tail = path.size() > 3 ? path.substr(path.size() - 3) : path;
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail;
}

bool IsSongForLyricView(const std::string& path) {
    std::string tail = LowerLastThree(path);
    return tail == "mid" || tail == "kar";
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
        if (key == "Play") PlayCommand(m, ctx);
        else if (key == "Pause") PauseCommand(ctx);
        else if (key == "PlayAll") StartPlayAll(m, ctx);
        else if (key == "Repeat") RepeatCommand(m, ctx);
        else if (key == "Stop") StopCommand(m, ctx);
        else if (key == "Back") BackCommand(m, ctx);
        else if (key == "Next") NextCommand(m, ctx);
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "PlayBarAction");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "PlayBarAction");
    }
}

void PlayListAction(KantiboModule1& m, CommandContext& ctx, const std::string& key) {
    try {
        if (key == "Add") AddToPlayList(m, ctx);
        else if (key == "Del") DeleteSelectedEntry(m, ctx);
        else if (key == "DelCk") DeleteCheckedEntries(m, ctx);
        else if (key == "Clear") ClearPlayList(m, ctx);
        else if (key == "Save") SavePlayList(m, ctx);
        else if (key == "Load") LoadPlayList(m, ctx);
        else if (key == "Up") MoveSelectedEntryUp(m, ctx);
        else if (key == "Down") MoveSelectedEntryDown(m, ctx);
        else if (key == "Batch") OpenBatchDialog(ctx);
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "PlayListAction");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "PlayListAction");
    }
}

void ActionBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key) {
    try {
        if (key == "Exit") {
            ctx.window.CloseMainWindow();
        } else if (key == "Mini") {
            if (ctx.playList.Empty()) return;
            ctx.window.HideMainWindow();
            HideForms(ctx);
            // Setting the main bar's Repeat sets the compact bar's with it.
            ctx.window.SetPlayBarButtonPressed(PlayBarButton::Repeat,
                                               ctx.window.IsPlayBarButtonPressed(PlayBarButton::Repeat));
            ctx.views.Show(kCompactPlayer);
        } else if (key == "SaveAs" || key == "Floppy") {
            if (m.file.LoadedFile.empty()) {
                ctx.ui.ShowMessage(kOpenFirst);
            } else if (ctx.dialogs) {
                SaveStyle(m, ctx.ui, ctx.player, *ctx.dialogs, m.file.LoadedFile, key == "Floppy" ? "floppy" : "no");
            }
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
        if (key == "Lyrics" || key == "Chords" || key == "Text") ctx.views.Preset(window, key);
        ctx.views.Show(window);
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "View Bar Action");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "View Bar Action");
    }
}

void HideForms(CommandContext& ctx) {
    try {
        ctx.window.HideCaptionedWindows();
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "Hide Forms");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "Hide Forms");
    }
}

}  // namespace kantibo
