#pragma once

#include <string>

#include "foundation/ModuleState.h"
#include "mainwindow/WebAddresses.h"
#include "platform/DesktopServices.h"
#include "playback/CommandContext.h"

namespace kantibo {

// The menu items of the main window that do more than pass a key to a
// dispatcher.

// "&Floppy": refused for an audio file ("This media is not available for
// audio files"), otherwise as the action bar's Floppy.
void mnuFloppy_Click(KantiboModule1& m, CommandContext& ctx);

// "&Repeat": switches the play bar's Repeat button, as clicking it does.
void mnuRepeat_Click(KantiboModule1& m, CommandContext& ctx);

// "E&ffects": the effects view, without the view bar's checks.
void mnuEffects_Click(CommandContext& ctx);

// "&Icons": the icon view, with " Collecting Icons" in the status label
// while it is made.
void mnuIcons_Click(CommandContext& ctx);

// "&Casm": the view bar's "Casm" unless an audio file is loaded.
void mnuCasm_Click(KantiboModule1& m, CommandContext& ctx);

// "Manual- Word Version": Kantibo.rtf of the program folder opened by the
// desktop; a missing file gives the Word Viewer message.
void mnuHelpHTML_Click(CommandContext& ctx, DesktopServices& desktop);

// "&EMail the author": a mail link to the author with the program's title
// and version as subject.
void mnuEMail_Click(DesktopServices& desktop, const WebAddresses& addresses);

// A web page in a new browser window: the context's browser when there is
// one, the desktop's otherwise.
void OpenWebPage(CommandContext& ctx, DesktopServices& desktop, const std::string& url);

inline constexpr const char* kNoWordViewer =
    "You do not have Word Viewer on your system. Use the Manual menu item.\r\n\r\n"
    "Word Viewer is available for free and there is a link to the Microsoft site in the Favorites List under the "
    "Help/Internet menu item.";

}  // namespace kantibo
