#pragma once

#include <QFont>
#include <functional>
#include <optional>
#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

class QPrinter;
class QWidget;

namespace kantibo {

class SettingsStore;
class FileDialogs;

// What the event list, lyric view and help viewer need besides the state
// record. The hooks have working defaults (Qt's own dialogs); tests replace
// them so no modal dialog waits for a user.
struct EventWindowServices {
    EventWindowServices(KantiboModule1& state, UiPort& port) : m(state), ui(port) {}

    KantiboModule1& m;
    UiPort& ui;
    SettingsStore* positions = nullptr;  // window positions; none saved without it
    FileDialogs* dialogs = nullptr;      // the text export's save dialog; no export without it
    // The main window's "&Restore default form positions".
    std::function<bool()> restoreDefaultPositions;
    // An input box: the answer, or nothing for Cancel. By default the
    // message port's, belonging to `parent` as the port's boxes belong.
    std::function<std::optional<std::string>(QWidget* parent, const std::string& title, const std::string& prompt,
                                              const std::string& answer)>
        inputBox;
    // The printer dialog: false for Cancel. `selection` says on entry whether
    // text is selected and on return whether only the selection is printed.
    std::function<bool(QWidget* parent, QPrinter& printer, bool& selection)> printerDialog;
    // The font dialog: the chosen font, or nothing for Cancel.
    std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)> fontDialog;
    // The pipeline's passes the lyric view runs on the loaded file: the read
    // pass that fills the tables again, and the rewrite of XF chords into
    // lyric events (in the key of C when asked). Nothing runs without them.
    std::function<void(KantiboModule1& m, UiPort& ui)> rereadTables;
    std::function<void(KantiboModule1& m, UiPort& ui, bool toKeyC)> xfChordsToLyrics;
    // Unloads the closed window (found by its object name), after the
    // current handler has returned; a window of that name made meanwhile stays.
    std::function<void(QWidget* window)> unload;
};

// Fills every unset hook with its Qt default.
EventWindowServices WithDefaultHooks(EventWindowServices services);

}  // namespace kantibo
