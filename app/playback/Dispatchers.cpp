/*
 * Sends each tool-bar and menu command of the main window to the function that carries it out.
 * Each enum overload runs one switch inside a try block, so a RuntimeError or any std::exception
 * is reported through ctx.ui under the dispatcher's label and never reaches the caller. The
 * string-key overloads look up the command first; when the key has none, they report a logic_error
 * the same way and run nothing. View-bar commands also pass a chain of checks on the loaded file
 * before their window is shown.
 */
#include "playback/Dispatchers.h"

#include <optional>
#include <stdexcept>

#include "core/Saving.h"
#include "foundation/ReportErrors.h"
#include "foundation/TextCase.h"
#include "foundation/UiPort.h"
#include "playback/MainWindowPort.h"
#include "playback/PlayAll.h"
#include "playback/PlayList.h"
#include "playback/PlayListCommands.h"
#include "playback/PlayListFiles.h"
#include "playback/PlayListRows.h"
#include "playback/Transport.h"
#include "playback/ViewWindows.h"

namespace kantibo {
namespace {

constexpr const char* kOpenFirst = "Please open a midi or style first";
constexpr const char* kCompactPlayer = "frmminiKantibo";

// Only the endings "mid" and "kar" qualify; ViewBarAction passes CurrentFile here, not LoadedFile.
bool IsSongForLyricView(const std::string& path) {
    const std::string tail = FileEnding(path);
    return tail == "mid" || tail == "kar";
}

}  // namespace

// Lyrics, Chords and Text share one window; ViewBarAction tells them apart by presetting the
// command's key.
std::string ViewWindowFor(ViewBarCommand command) {
    switch (command) {
    case ViewBarCommand::Volume: return "frmVolume";
    case ViewBarCommand::Voices: return "frmVoiceView";
    case ViewBarCommand::Tempo: return "frmTempoView";
    case ViewBarCommand::Marker: return "frmMarkerView";
    case ViewBarCommand::Midi: return "frmMidiList";
    case ViewBarCommand::Icons: return "frmIconView";
    case ViewBarCommand::Fixes: return "frmFixes";
    case ViewBarCommand::Casm: return "frmCasmView";
    case ViewBarCommand::Ots: return "frmOtsView";
    case ViewBarCommand::Mfd: return "frmMfdView";
    case ViewBarCommand::Lyrics:
    case ViewBarCommand::Chords:
    case ViewBarCommand::Text: return "frmLyricView";
    case ViewBarCommand::Pan: return "frmPanView";
    case ViewBarCommand::Effects: return "frmEffectsView";
    }
    // A value outside the listed enumerators falls through to an empty name.
    return {};
}

// An unknown key gives an empty name rather than a report, unlike the dispatchers.
std::string ViewWindowForKey(const std::string& key) {
    const std::optional<ViewBarCommand> command = ViewBarCommandForKey(key);
    return command ? ViewWindowFor(*command) : std::string();
}

// Errors are reported and swallowed here, so a failing command leaves the main window running.
void PlayBarAction(KantiboModule1& m, CommandContext& ctx, PlayBarCommand command) {
    try {
        switch (command) {
        case PlayBarCommand::Play: PlayCommand(m, ctx); break;
        case PlayBarCommand::Pause: PauseCommand(ctx); break;
        case PlayBarCommand::PlayAll: StartPlayAll(m, ctx); break;
        case PlayBarCommand::Repeat: RepeatCommand(m, ctx); break;
        // RunBatch stops playback through this branch, so a failed stop is reported and the batch
        // still goes on.
        case PlayBarCommand::Stop: StopCommand(m, ctx); break;
        case PlayBarCommand::Back: BackCommand(m, ctx); break;
        case PlayBarCommand::Next: NextCommand(m, ctx); break;
        }
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "PlayBarAction");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "PlayBarAction");
    }
}

void PlayListAction(KantiboModule1& m, CommandContext& ctx, PlayListCommand command) {
    try {
        switch (command) {
        case PlayListCommand::Add: AddToPlayList(m, ctx); break;
        case PlayListCommand::Delete: DeleteSelectedEntry(m, ctx); break;
        case PlayListCommand::DeleteChecked: DeleteCheckedEntries(m, ctx); break;
        case PlayListCommand::Clear: ClearPlayList(m, ctx); break;
        case PlayListCommand::Save: SavePlayList(m, ctx); break;
        case PlayListCommand::Load: LoadPlayList(m, ctx); break;
        case PlayListCommand::Up: MoveSelectedEntryUp(m, ctx); break;
        case PlayListCommand::Down: MoveSelectedEntryDown(m, ctx); break;
        // The batch dialog needs only the context, not the state record.
        case PlayListCommand::Batch: OpenBatchDialog(ctx); break;
        case PlayListCommand::Find: break;  // the list's own search box does the finding
        }
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "PlayListAction");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "PlayListAction");
    }
}

void ActionBarAction(KantiboModule1& m, CommandContext& ctx, ActionBarCommand command) {
    try {
        switch (command) {
        case ActionBarCommand::Exit: ctx.window.CloseMainWindow(); break;
        case ActionBarCommand::SaveAs:
        case ActionBarCommand::Floppy:
            // Nothing is loaded: the message is shown and no save runs. With no dialogs in the
            // context the command does nothing, as if cancelled.
            if (m.file.LoadedFile.empty()) {
                ctx.ui.ShowMessage(kOpenFirst);
            } else if (ctx.dialogs) {
                // The loaded file's name becomes the save name. The mode is "floppy" for Floppy
                // and "no" for Save As, where the batch run passes "batch".
                SaveStyle(m, ctx.ui, ctx.player, *ctx.dialogs, m.file.LoadedFile,
                          command == ActionBarCommand::Floppy ? "floppy" : "no");
            }
            break;
        case ActionBarCommand::Mini:
            // With an empty play list the compact player would have nothing to play, so the main
            // window stays.
            if (ctx.playList.Empty()) return;
            ctx.window.HideMainWindow();
            HideForms(ctx);
            // Setting the main bar's Repeat sets the compact bar's with it.
            ctx.window.SetPlayBarButtonPressed(PlayBarButton::Repeat,
                                               ctx.window.IsPlayBarButtonPressed(PlayBarButton::Repeat));
            ctx.views.Show(kCompactPlayer);
            break;
        }
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "Action Bar Action");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "Action Bar Action");
    }
}

void ViewBarAction(KantiboModule1& m, CommandContext& ctx, ViewBarCommand command) {
    using enum ViewBarCommand;
    try {
        // The window name is worked out before the checks, so each check below only decides
        // whether it is shown.
        const std::string window = ViewWindowFor(command);
        // The checks run in order. For example, Casm on an audio file gets the audio message,
        // because that check comes before the style check.
        if (m.file.LoadedFile.empty()) {
            ctx.ui.ShowMessage(kOpenFirst);
            return;
        }
        // Icons is the only view that audio files still get.
        if (m.file.IsAudio && command != Icons) {
            ctx.ui.ShowMessage("This information is not available for audio files");
            return;
        }
        if ((command == Casm || command == Ots || command == Mfd) && !m.file.IsStyle) {
            ctx.ui.ShowMessage(command == Casm ? "Available only for style files " : "Available only for style files");
            return;
        }
        if ((command == Lyrics || command == Chords || command == Text) && !IsSongForLyricView(m.file.CurrentFile)) {
            ctx.ui.ShowMessage("Available only for midi files ");
            return;
        }
        // The repaint puts "Collecting Icons" on screen before Show runs; afterwards the status is
        // set to a single space.
        if (command == Icons) {
            ctx.ui.SetStatusText(" Collecting Icons");
            ctx.window.Repaint();
            ctx.views.Show(window);
            ctx.ui.SetStatusText(" ");
            ctx.window.Repaint();
            return;
        }
        // Only the three text views are preset, so the shared window opens on the part that was
        // asked for.
        if (command == Lyrics || command == Chords || command == Text) ctx.views.Preset(window, std::string(ViewBarKey(command)));
        ctx.views.Show(window);
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "View Bar Action");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "View Bar Action");
    }
}

namespace {

// A key with no command: the window that sent it and the key tables
// disagree, which the tables' own tests are there to catch.
template <typename Command>
std::optional<Command> CommandOrReport(std::optional<Command> command, CommandContext& ctx, const std::string& key,
                                       const char* label) {
    // A logic_error is built so that a key with no command goes through the same reporting as a
    // failed command, with the key quoted.
    if (!command) ReportErrors(ctx.ui, std::logic_error("No command has the key \"" + key + "\""), label);
    return command;
}

}  // namespace

// Each key overload runs the enum overload only when the lookup found a command.
void PlayBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key) {
    if (const auto command = CommandOrReport(PlayBarCommandForKey(key), ctx, key, "PlayBarAction"))
        PlayBarAction(m, ctx, *command);
}

void PlayListAction(KantiboModule1& m, CommandContext& ctx, const std::string& key) {
    if (const auto command = CommandOrReport(PlayListCommandForKey(key), ctx, key, "PlayListAction"))
        PlayListAction(m, ctx, *command);
}

void ActionBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key) {
    if (const auto command = CommandOrReport(ActionBarCommandForKey(key), ctx, key, "Action Bar Action"))
        ActionBarAction(m, ctx, *command);
}

void ViewBarAction(KantiboModule1& m, CommandContext& ctx, const std::string& key) {
    if (const auto command = CommandOrReport(ViewBarCommandForKey(key), ctx, key, "View Bar Action"))
        ViewBarAction(m, ctx, *command);
}

// Errors in hiding are reported under their own label, so Mini still shows the compact player
// after a failure here.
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
