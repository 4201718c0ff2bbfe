#include "mainwindow/OutsidePrograms.h"

#include <algorithm>
#include <cctype>

#include "core/DocumentSnapshot.h"
#include "core/Entry.h"
#include "core/Pipeline.h"
#include "core/PreparedPlaybackFile.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "platform/FileDialogs.h"
#include "platform/PrivateFolder.h"
#include "playback/MainWindowPort.h"
#include "playback/ShellCommands.h"

namespace kantibo {
namespace {

constexpr const char* kNotForAudio = "This is not available for audio files";
constexpr const char* kNothingOpen =
    "A file has not yet been opened. Click on Open File to identify the file to use.";
constexpr const char* kStopFirst = "Please use the Stop buttom to terminate play first";
constexpr const char* kUseBrowse = "Use Browse in Options to identify its location";
constexpr const char* kStyleSectionsLost =
    "Warning: some programs (e.g. Cakewalk, MidiEnhancer) remove the Casm and other sections from styles and they "
    "will not be usable afterwards. Proceed anyway? ";

// The checks the sequencer and the chosen program share, in their order.
bool ReadyForProgram(const KantiboModule1& m, CommandContext& ctx, const char* audioMessage) {
    if (m.file.IsAudio) {
        ctx.ui.ShowMessage(audioMessage);
        return false;
    }
    if (m.file.CurrentFile.empty()) {
        ctx.ui.ShowMessage(kNothingOpen);
        return false;
    }
    if (!m.player.Stopped) {
        ctx.ui.ShowMessage(kStopFirst);
        return false;
    }
    return true;
}

// The OK/Cancel warning before a style goes to a program that may drop its
// chunks; true to go on.
bool StyleMayGo(const KantiboModule1& m, CommandContext& ctx) {
    if (!m.file.IsStyle) return true;
    return ctx.dialogs && ctx.dialogs->AskOkCancel(kStyleSectionsLost);
}

// The texts the failed pass cleared and that cannot be made again from the
// state.
void PutBack(UiPort& ui, const NotedLabels& labels) {
    ui.SetStatusText(labels.status);
    ui.SetInstStyleText(labels.instStyle);
    ui.SetSongNameText(labels.songName);
    ui.SetCopyrightLabel(labels.copyright);
}

template <typename Command>
void Guarded(CommandContext& ctx, const char* label, Command command) {
    try {
        command();
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, label);
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, label);
    }
}

}  // namespace

std::string KelvoCopyName(const std::string& currentFile) {
    std::string name = FileNameOf(currentFile);
    if (name.size() >= 3) {
        std::string tail = name.substr(name.size() - 3);
        std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
        if (tail == "kar") name.replace(name.size() - 3, 3, "mid");
    }
    return "Kantibo_" + name;
}

std::string ExchangeWithProgram(KantiboModule1& m, CommandContext& ctx, OutsideProgramServices& services,
                                const std::string& program, const std::string& copyName) {
    // A folder of our own for each run: no other user can put a file of
    // theirs in the copy's place, and two runs never share a copy.
    PrivateFolder folder("kantibo-exchange-");
    const std::string copy = folder.File(copyName);
    if (SaveFile(m, ctx.ui, copy, ctx.programFolder) == "failed") return "failed";
    // A program that did not run changed nothing: the loaded file stays.
    if (!Shell(ctx.ui, services.runner, program, {copy})) return "failed";

    // The program may have left anything: a file of several tracks, a
    // damaged one or none. Whatever cannot be loaded leaves the file
    // loaded before loaded, as the player still has it.
    const DocumentSnapshot before(m);
    if (ReadFileForProcessing(m, ctx.ui, copy) == "failed" ||
        Entry(m, ctx.ui, ctx.player, ctx.programFolder) == "failed") {
        before.RestoreInto(m);
        ShowLoadedDocumentAgain(m, ctx.ui);
        PutBack(ctx.ui, services.labels);
        return "failed";
    }
    return prepareMidi(m, ctx.ui, ctx.player, ctx.programFolder);
}

void mnuSequencer_Click(KantiboModule1& m, CommandContext& ctx, OutsideProgramServices& services) {
    Guarded(ctx, "SequencerClick", [&] {
        if (!ReadyForProgram(m, ctx, kNotForAudio)) return;
        if (m.options.SequencerPath.empty()) {
            ctx.ui.ShowMessage(kUseBrowse);
            return;
        }
        if (!StyleMayGo(m, ctx)) return;
        ExchangeWithProgram(m, ctx, services, m.options.SequencerPath, kSequencerCopyName);
    });
}

void mnuCasmEditor_Click(KantiboModule1& m, CommandContext& ctx, OutsideProgramServices& services) {
    Guarded(ctx, "CasmEditorClick", [&] {
        if (!ReadyForProgram(m, ctx, "This is not available for audio files.")) return;
        if (m.options.CasmEditorPath.empty()) {
            ctx.ui.ShowMessage(kUseBrowse);
            return;
        }
        if (m.file.IsStyle)
            ctx.ui.ShowMessage(
                "Warning: some programs (e.g. Cakewalk, MidiEnhancer) remove the Casm and other style sections. ");
        ctx.ui.SetStatusText("Loading file to Casm Editor...it may take several seconds");
        ctx.window.Repaint();
        struct StatusBack {
            CommandContext& ctx;
            const std::string& text;
            ~StatusBack() { ctx.ui.SetStatusText(text); }
        };
        const std::string noted = services.labels.status;
        StatusBack back{ctx, noted};
        ExchangeWithProgram(m, ctx, services, m.options.CasmEditorPath, kSequencerCopyName);
    });
}

void mnuOther_Click(KantiboModule1& m, CommandContext& ctx, OutsideProgramServices& services) {
    Guarded(ctx, "SequencerClick", [&] {
        if (!ReadyForProgram(m, ctx, kNotForAudio)) return;
        const std::string program =
            services.programPicker.ChooseProgramFile("Select a program to process this file", "");
        if (program.empty()) return;
        if (!StyleMayGo(m, ctx)) return;
        ExchangeWithProgram(m, ctx, services, program, kSequencerCopyName);
    });
}

void mnuKelvo_Click(KantiboModule1& m, CommandContext& ctx, OutsideProgramServices& services) {
    Guarded(ctx, "KelvoClick", [&] {
        if (m.file.IsAudio) {
            ctx.ui.ShowMessage(kNotForAudio);
            return;
        }
        if (!m.player.Stopped) {
            ctx.ui.ShowMessage(kStopFirst);
            return;
        }
        if (m.file.IsStyle) {
            ctx.ui.ShowMessage("Active for midi files only");
            return;
        }
        if (m.options.KelvoPath.empty()) {
            const std::string question = "Download Kelvo from a " + services.kelvoDownloadAddress +
                                         " and use Browse in Options to identify its location\r\n\r\n"
                                         "Do you wish to do that now?";
            if (ctx.ui.AskYesNo(question) && services.openWebPage) services.openWebPage(services.kelvoPage);
            return;
        }
        if (m.file.CurrentFile.empty()) {
            ctx.ui.ShowMessage("A file has not yet been opened. Click on Add to identify the file to use.");
            return;
        }
        ExchangeWithProgram(m, ctx, services, m.options.KelvoPath, KelvoCopyName(m.file.CurrentFile));
    });
}

}  // namespace kantibo
