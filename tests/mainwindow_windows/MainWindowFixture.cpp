/*
 * Provides the shared pieces of the main window tests. These are one QApplication for the whole
 * run, file and song helpers, and the fixture that builds a window from fake services and runs its
 * load step. The fixture can first point Qt's native user settings into its temporary folder.
 */
#include "MainWindowFixture.h"

#include <QSettings>
#include <fstream>
#include <iterator>

namespace kantibo::test {

// The application is constructed on the first call only. argc and argv are static because
// QApplication keeps referring to them for its whole life.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test_mainwindow_windows";
    static char* argv[] = {name, nullptr};
    // Never destroyed: input devices that QTest creates are torn down with
    // the application's objects at exit, after a static application would
    // already be gone.
    static QApplication* app = new QApplication(argc, argv);
    // The name is set on every call, so each test sees the same application name for settings.
    QApplication::setApplicationName("Kantibo");
    return *app;
}

// Reads the whole file in binary mode; a file that cannot be opened gives an empty string.
std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Bytes OneBarSong() {
    // At 480 ticks a quarter, the note-off at 1920 ends one 4/4 bar. At 500000 microseconds a
    // quarter, the tempo is 120 beats a minute.
    return MidiImageBuilder(480)
        .track({Tempo(0, 500000), TimeSignature(0, 4, 2), NoteOn(0, 0, 60, 100), NoteOff(1920, 0, 60), EndOfTrack()})
        .build();
}

// The settings file lives in the fixture's temp folder, which exists first because it is declared
// before settings. App() runs before any widget is made.
MainWindowFixture::MainWindowFixture() : settings(folder.file("settings.ini")) { App(); }

MainWindowFixture::MainWindowFixture(const std::string& settingsFile) : settings(settingsFile) { App(); }

// Runs the load step with no command-line file, then fills the instrument list and the voice
// modes, in that order.
std::unique_ptr<frmKantibo> MainWindowFixture::LoadedWindow() {
    auto window = std::make_unique<frmKantibo>(Services());
    window->Form_Load({});
    window->LoadInstrumentList();
    window->LoadVoiceModes();
    return window;
}

void MainWindowFixture::KeepQtSettingsHere() {
    // This changes the path for every later native user-scope QSettings in the process, not only
    // for this fixture.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.file("config")));
}

std::unique_ptr<frmKantibo> MainWindowFixture::IdleWindow() {
    // Done before the load step, so windows opened during load already use the fixture's folder.
    KeepQtSettingsHere();
    m.player.Stopped = true;
    m.catalogue.TargetModel = "TYROS";
    return LoadedWindow();
}

}  // namespace kantibo::test
