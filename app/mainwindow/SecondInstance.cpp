#include "mainwindow/SecondInstance.h"

#include "core/Mailbox.h"

namespace kantibo {

bool HandOffToRunningInstance(MessagePort& ui, const std::string& programFolder, const std::string& workingFolder,
                              const std::vector<std::string>& arguments) {
    // Several names would reach the running instance as one line naming no
    // file; they are refused here, where the user still sees why.
    std::string path = arguments.size() == 1 ? PathFromCommandLine(arguments.front()) : std::string();
    if (arguments.size() > 1 || path.find('"') != std::string::npos) {
        ui.ShowMessage("Please only drag and drop single files to the exe.");
        return false;
    }
    if (path.empty()) {
        ui.ShowMessage("Kantibo is already running.");
        return false;
    }
    if (HoldsLineBreak(path) || HoldsLineBreak(workingFolder)) {
        ui.ShowMessage(kLineBreakInName);
        return false;
    }
    if (path.front() != '/') {
        if (workingFolder.empty()) {
            ui.ShowMessage(kHandOffFailed);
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

}  // namespace kantibo
