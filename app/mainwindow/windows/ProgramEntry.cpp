/*
 * Starts the program. KantiboMain makes the application and hands over to the running instance
 * when the program folder's lock is held. Otherwise it builds the MIDI library, player, settings
 * and clock and starts the first instance. StartFirstInstance runs the main window's start-up
 * steps in order, then loads a file given on the command line. The objects on KantiboMain's stack
 * are passed by reference into the window, and it is declared after them, so it is destroyed
 * first.
 */
#include "mainwindow/windows/ProgramEntry.h"

#include <QApplication>

#include <filesystem>
#include <system_error>

#include "core/SingleInstance.h"
#include "core/StartupLists.h"
#include "foundation/ProgramFolder.h"
#include "foundation/TextCase.h"
#include "mainwindow/CommandLineFile.h"
#include "mainwindow/MidiDeviceChoice.h"
#include "mainwindow/ModelChoice.h"
#include "mainwindow/SecondInstance.h"
#include "platform/windows/QtClock.h"
#include "platform/windows/QtMessageBoxes.h"
#include "platform/windows/QtSettingsStore.h"
#include "platform/windows/SystemPlayer.h"
#include "playback/Dispatchers.h"
#include "styles/StyleIcons.h"

namespace kantibo {

std::unique_ptr<frmKantibo> StartFirstInstance(const MainWindowServices& services,
                                               const std::vector<std::string>& arguments) {
    KantiboModule1& m = services.m;
    CreateVoiceLists(m);
    auto window = std::make_unique<frmKantibo>(services);
    if (window->Form_Load(arguments) == CommandLineOutcome::SeveralFiles) return nullptr;
    window->LoadInstrumentList();
    window->LoadVoiceModes();
    UiPort& ui = window->Ui();
    window->ApplyOptions(ReadOptionsFile(m, ui, services.programFolder));
    window->PlaceWindow();
    CreateSourceCollection(m, ui, services.programFolder);
    window->show();
    creatIcons(m, ui, services.programFolder);
    m.player.Stopped = true;
    window->Registry().SetCaption("frmVoiceView", VoiceViewCaption(m));

    const std::string& file = m.file.CurrentFile;
    if (file.empty()) return window;
    CommandContext& ctx = window->Context();
    // The file gets the next number after the rows already listed: with 2 rows it becomes row 3.
    int number = static_cast<int>(ctx.playList.Count()) + 1;
    std::string ext = FileEnding(file);
    // Audio files are written with the last argument true whatever the hide-details setting, and
    // mark the file as audio rather than style or pad.
    if (ext == "mp3" || ext == "wav") {
        WriteListView(m, ctx, file, number, true);
        m.file.IsAudio = true;
        m.file.IsStyle = false;
        m.file.IsPad = false;
    } else {
        WriteListView(m, ctx, file, number, ui.HideFileDetails());
    }
    ui.SetStatusText("Ready to Play or Save");
    // A file of a type the list does not take adds no row; nothing to load.
    if (ctx.playList.Empty()) return window;
    // The file is row 0, so it is selected and made the player's index before the Next command
    // that loads it.
    ctx.playList.Select(0);
    m.player.PlayListIndex = 0;
    PlayBarAction(m, ctx, PlayBarCommand::Next);
    return window;
}

std::unique_ptr<SettingsNotKeptNotice> ReportSettingsNotKept(const QtSettingsStore& settings,
                                                             QtMessageBoxes& messages) {
    return std::make_unique<SettingsNotKeptNotice>(
        settings.File(), [&messages](const std::string& text) { messages.ShowMessage(text); });
}

int KantiboMain(int argc, char** argv, WebBrowserControlFactory webBrowser) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kantibo");
    QApplication::setApplicationName("Kantibo");
    std::vector<std::string> arguments;
    // argv[0] names the program itself and is not passed on.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);

    std::string programFolder = ProgramFolder();
    QtMessageBoxes messages;
    SingleInstanceLock instance(programFolder);
    if (!instance.TryAcquire()) {
        std::error_code noFolder;
        // A working folder that cannot be read gives an empty path instead of an exception.
        const std::string workingFolder = std::filesystem::current_path(noFolder).string();
        return RunSecondStart(messages, programFolder, workingFolder, arguments);
    }

    KantiboModule1 m;
    // One binding of the MIDI file library for the conversions and the player.
    m.MidiLibrary = MakeMidiLibraryBinding();
    SystemPlayer player(m.MidiLibrary);
    QtSettingsStore settings;
    AlsaMasterVolume masterVolume;
    QtClock clock;
    RestoreMidiDevice(player.midiOutput(), settings);
    auto window = StartFirstInstance(
        {m, messages, player, settings, masterVolume, clock, programFolder, nullptr, nullptr, nullptr,
         &player.midiOutput(), std::move(webBrowser)},
        arguments);
    if (!window) return 0;
    messages.SetParent(window.get());
    // The notice reports through the message boxes, which now have the main window as parent; it
    // stays alive through the event loop.
    const std::unique_ptr<SettingsNotKeptNotice> settingsNotKept = ReportSettingsNotKept(settings, messages);
    const int result = QApplication::exec();
    // The loop also ends when the last shown window closes (the compact
    // player, with the main window hidden): the unload step still runs and
    // writes the options.
    window->close();
    return result;
}

}  // namespace kantibo
