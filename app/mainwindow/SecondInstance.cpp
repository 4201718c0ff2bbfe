#include "mainwindow/SecondInstance.h"

#include "core/Mailbox.h"

namespace kantibo {

bool HandOffToRunningInstance(MessagePort& ui, const std::string& programFolder, const std::vector<std::string>& arguments) {
    if (arguments.empty() || (arguments.size() == 1 && arguments.front().empty())) {
        ui.ShowMessage("Kantibo is already running.");
        return false;
    }
    // Several names would reach the running instance as one line naming no
    // file; they are refused here, where the user still sees why.
    if (arguments.size() > 1 || PathFromCommandLine(arguments.front()).find('"') != std::string::npos) {
        ui.ShowMessage("Please only drag and drop single files to the exe.");
        return false;
    }
    return HandOffToMailbox(programFolder, arguments.front());
}

}  // namespace kantibo
