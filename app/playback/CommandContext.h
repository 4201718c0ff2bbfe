#pragma once

#include <functional>
#include <string>

namespace kantibo {

class UiPort;
class Player;
class PlayList;
class MainWindowPort;
class ViewWindows;
class Clock;
class FileDialogs;
class MidiOutputs;
class SettingsStore;
struct KantiboModule1;

// The services every command of the main window uses, besides the state
// record: message boxes, the player, the play list, the main window's
// controls, the other windows, the clock and the program folder. The main
// window owns the services and builds one context for its life; tests build
// one from fakes.
struct CommandContext {
    UiPort& ui;
    Player& player;
    PlayList& playList;
    MainWindowPort& window;
    ViewWindows& views;
    Clock& clock;
    std::string programFolder;
    // The open and save dialogs of the play-list commands; without them
    // those commands act as if the user had cancelled.
    FileDialogs* dialogs = nullptr;
    // Plays one section of the loaded style and returns when it has played
    // (the quick audition); without it no section is auditioned.
    std::function<void(KantiboModule1& m, const std::string& section)> playSingleSection = nullptr;
    // Opens a new browser window on a web address; without it the address
    // goes to the desktop's own browser.
    std::function<void(const std::string& url)> openBrowser = nullptr;
    // The player's MIDI output devices; without them none can be chosen.
    MidiOutputs* midiOutputs = nullptr;
    // The per-user settings (window places, chosen devices, addresses).
    SettingsStore* settings = nullptr;
};

}  // namespace kantibo
