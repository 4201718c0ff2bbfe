#pragma once

// What the volume, pan, effects and tempo views and the pan-table editor
// reach outside themselves. The main window fills it when it registers
// them; the passes of the pipeline above this module come in as hooks.
// Hooks left empty do nothing.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "foundation/ModuleState.h"
#include "foundation/TableReread.h"
#include "foundation/UiPort.h"
#include "mixing/ChannelLabels.h"
#include "platform/SettingsStore.h"

class QTreeWidget;
class QWidget;

namespace kantibo {

class FileDialogs;
class VoiceRowModel;

struct MixingWindowHooks {
    // "&Restore default form positions" is checked on the main window.
    std::function<bool()> restoreDefaultPositions;
    // The main window's frame: its top and its height, in pixels.
    std::function<std::pair<int, int>()> mainWindowTopAndHeight;
    // "Play" and "Stop" of the play bar.
    std::function<void()> startPlayback;
    std::function<void()> stopPlayback;
    // Closes the player, writes Player.tmp from FileImage and opens it
    // again; "" or "failed".
    std::function<std::string()> reopenPlaybackFile;
    // The style's CASM channel table of one section (for the channel labels).
    CasmSectionLoader loadCasmSection;
    // Shows another window by name.
    std::function<void(const std::string& name)> showWindow;
    // Prints a report list under a title; failures are reported by the hook.
    std::function<void(QTreeWidget& list, const std::string& title)> printList;
    // The tempo changed: the song's tempo, length and time labels follow.
    std::function<void()> songTimeChanged;
    // Unloads the closed window after the current handler has returned.
    std::function<void(QWidget* window)> unload;
};

struct MixingWindowServices {
    KantiboModule1& m;
    UiPort& ui;
    std::string programFolder;
    std::shared_ptr<SettingsStore> settings;  // window positions; none: not kept
    TableReread reread;                       // the parser's read pass
    const VoiceRowModel* voiceRows = nullptr;  // the voice view's rows
    FileDialogs* dialogs = nullptr;            // the pan-table editor's open and save dialogs
    MixingWindowHooks hooks;
};

}  // namespace kantibo
