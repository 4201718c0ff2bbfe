#include "mainwindow/SecondInstance.h"

#include "core/Mailbox.h"

namespace kantibo {

bool HandOffToRunningInstance(MessagePort& ui, const std::string& programFolder, const std::string& workingFolder,
                              const std::vector<std::string>& arguments) {
    // Several names would reach the running instance as one line naming no
    // file; they are refused here, where the user still sees why. The shell
    // has already split and unquoted the arguments: one is taken as it is,
    // quotes in the name included.
    if (arguments.size() > 1) {
        ui.ShowMessage("Please only drag and drop single files to the exe.");
        return false;
    }
    std::string path = arguments.empty() ? std::string() : arguments.front();
    if (path.empty()) {
        ui.ShowMessage("Kantibo is already running.");
        return false;
    }
    if (HoldsLineBreak(path)) {
        ui.ShowMessage(kLineBreakInName);
        return false;
    }
    if (path.front() != '/') {
        // The working folder becomes part of the name only here.
        if (workingFolder.empty()) {
            ui.ShowMessage(kHandOffFailed);
            return false;
        }
        if (HoldsLineBreak(workingFolder)) {
            ui.ShowMessage(kLineBreakInName);
            return false;
        }
        path = workingFolder + (workingFolder.back() == '/' ? "" : "/") + path;
    }
    if (!HandOffToMailbox(programFolder, path)) {
        ui.ShowMessage(kHandOffFailed);
        return false;
    }
    return true;
}

int RunSecondStart(MessagePort& ui, const std::string& programFolder, const std::string& workingFolder,
                   const std::vector<std::string>& arguments) {
    return HandOffToRunningInstance(ui, programFolder, workingFolder, arguments) ? 0 : 1;
}

}  // namespace kantibo
