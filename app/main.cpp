#include "mainwindow/windows/ProgramEntry.h"
#include "platform/windows/webengine/WebEngineBrowserControl.h"

int main(int argc, char** argv) {
    // Before the application object exists.
    kantibo::PrepareWebEngine();
    return kantibo::KantiboMain(argc, argv, kantibo::MakeWebEngineBrowserControl);
}
