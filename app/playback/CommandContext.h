#pragma once

#include <string>

namespace kantibo {

class UiPort;
class Player;
class PlayList;
class MainWindowPort;
class ViewWindows;
class Clock;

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
};

}  // namespace kantibo
