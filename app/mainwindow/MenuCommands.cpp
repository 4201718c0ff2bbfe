#include "mainwindow/MenuCommands.h"

#include "foundation/ProgramFolder.h"
#include "foundation/UiPort.h"
#include "mainwindow/ProgramVersion.h"
#include "playback/Dispatchers.h"
#include "playback/MainWindowPort.h"
#include "playback/ShellCommands.h"
#include "playback/ViewWindows.h"

namespace kantibo {

void mnuFloppy_Click(KantiboModule1& m, CommandContext& ctx) {
    if (m.file.IsAudio) {
        ctx.ui.ShowMessage("This media is not available for audio files");
        return;
    }
    ActionBarAction(m, ctx, "Floppy");
}

void mnuRepeat_Click(KantiboModule1& m, CommandContext& ctx) {
    ctx.window.SetPlayBarButtonPressed(PlayBarButton::Repeat,
                                       !ctx.window.IsPlayBarButtonPressed(PlayBarButton::Repeat));
    PlayBarAction(m, ctx, "Repeat");
}

void mnuEffects_Click(CommandContext& ctx) { ctx.views.Show("frmEffectsView"); }

void mnuIcons_Click(CommandContext& ctx) {
    ctx.ui.SetStatusText(" Collecting Icons");
    ctx.window.Repaint();
    ctx.views.Show("frmIconView");
    ctx.ui.SetStatusText(" ");
    ctx.window.Repaint();
}

void mnuCasm_Click(KantiboModule1& m, CommandContext& ctx) {
    if (!m.file.IsAudio) ViewBarAction(m, ctx, "Casm");
}

void mnuHelpHTML_Click(CommandContext& ctx, DesktopServices& desktop) {
    if (ShellOpenDocument(desktop, JoinPath(ctx.programFolder, "Kantibo.rtf")) == kShellFileNotFound)
        ctx.ui.ShowMessage(kNoWordViewer);
}

void mnuEMail_Click(DesktopServices& desktop, const WebAddresses& addresses) {
    ShellOpenLink(desktop, MailLink(addresses.mail, MailSubject(CurrentProgramVersion())));
}

void OpenWebPage(CommandContext& ctx, DesktopServices& desktop, const std::string& url) {
    if (ctx.openBrowser) ctx.openBrowser(url);
    else ShellOpenLink(desktop, url);
}

}  // namespace kantibo
