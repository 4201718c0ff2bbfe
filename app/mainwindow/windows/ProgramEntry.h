#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/windows/frmKantibo.h"
#include "platform/SettingsFileTrouble.h"

namespace kantibo {

// The first instance's start-up, in its fixed order: the main window loads
// (position, mixer, tool bars, play list, player, command-line file), the
// two lists are filled, the options file is read and applied, the window is
// placed, the source voice list is loaded, the window is shown, and a file
// named on the command line is added to the play list and loaded.
// Returns the shown main window, or null when the program ends during
// start-up (several files on the command line).
std::unique_ptr<frmKantibo> StartFirstInstance(const MainWindowServices& services,
                                               const std::vector<std::string>& arguments);

class QtMessageBoxes;
class QtSettingsStore;

// Tells the user, in a box over the main window, that the settings of this
// run are kept in memory only: at once when the settings file was found
// unusable at the start, or, while the returned notice lives, when a store
// of any window first finds it so. Said once a run: the other stores on the
// same file keep their values in memory without a word.
std::unique_ptr<SettingsNotKeptNotice> ReportSettingsNotKept(const QtSettingsStore& settings,
                                                             QtMessageBoxes& messages);

// The program: one instance per program folder; a second one hands its file
// to the first and ends. `webBrowser` makes the browser windows' page
// control (none: no browser window opens).
int KantiboMain(int argc, char** argv, WebBrowserControlFactory webBrowser = nullptr);

}  // namespace kantibo
