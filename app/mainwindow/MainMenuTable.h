#pragma once

// The main window's menu tree as a table: the windows build the menus from
// it, and the items that stand for a tool-bar button name the button's
// dispatcher and key.

#include <iterator>

namespace kantibo {

// Which dispatcher a menu item passes its key to.
enum class MenuDispatcher { None, PlayBar, PlayList, ViewBar, ActionBar };

struct MenuItemEntry {
    int depth;            // 0 top menu, 1 item, 2 sub-item
    const char* caption;  // "-" is a separator
    const char* name;
    MenuDispatcher dispatcher;
    const char* key;
    bool checkable;
};

inline constexpr MenuDispatcher kMenuNone = MenuDispatcher::None;
inline constexpr MenuDispatcher kMenuPlay = MenuDispatcher::PlayBar;
inline constexpr MenuDispatcher kMenuList = MenuDispatcher::PlayList;
inline constexpr MenuDispatcher kMenuView = MenuDispatcher::ViewBar;
inline constexpr MenuDispatcher kMenuAction = MenuDispatcher::ActionBar;

// The menu tree in order.
inline constexpr MenuItemEntry kMainMenu[] = {
    {0, "&File", "mnuFile", kMenuNone, "", false},
    {1, "Add/&Open", "mnuOpen", kMenuNone, "", false},
    {1, "-", "", kMenuNone, "", false},
    {1, "&SaveAs", "mnuSaveAs", kMenuAction, "SaveAs", false},
    {1, "&Floppy", "mnuFloppy", kMenuNone, "", false},
    {1, "-", "", kMenuNone, "", false},
    {1, "E&xit", "mnuExit", kMenuNone, "", false},
    {0, "&GoTo", "mnuGoTo", kMenuNone, "", false},
    {1, "&Kelvo", "mnuKelvo", kMenuNone, "", false},
    {1, "&Sequencer", "mnuSequencer", kMenuNone, "", false},
    {1, "&Casm Editor", "mnuCasmEditor", kMenuNone, "", false},
    {1, "&Other Program (choose)", "mnuOther", kMenuNone, "", false},
    {1, "-", "", kMenuNone, "", false},
    {0, "&Preferences", "mnuPreferences", kMenuNone, "", false},
    {1, "&Options", "mnuOption", kMenuNone, "", false},
    {1, "Replace lyric space character with underscore", "mnuUnderscore", kMenuNone, "", true},
    {0, "&Appearance", "mnuAppearance", kMenuNone, "", false},
    {1, "&Launch MiniPlayer", "mnuMiniPlayer", kMenuNone, "", false},
    {1, "&Hide File Details", "mnuHideFileDetails", kMenuNone, "", true},
    {1, "&Restore default form positions", "mnuPosition", kMenuNone, "", true},
    {1, "Hide Gridlines", "mnuHideGridlines", kMenuNone, "", true},
    {0, "&Toolbars", "mnuToolbars", kMenuNone, "", false},
    {1, "&Setup", "mnuSetup", kMenuNone, "", false},
    {2, "&Instrument", "mnuInstrument", kMenuNone, "", false},
    {2, "&Voice", "mnuCboVoice", kMenuNone, "", false},
    {2, "Midi &Device", "mnuDevice", kMenuNone, "", false},
    {1, "-", "", kMenuNone, "", false},
    {1, "&MidiVolume", "mnuMidiVolume", kMenuNone, "", false},
    {2, "&AutoVolSet", "mnuAuoVolSet", kMenuNone, "", false},
    {2, "Auto&MIxSet", "mnuAutoMixSet", kMenuNone, "", false},
    {1, "-", "", kMenuNone, "", false},
    {1, "PC Vol&ume", "mnuPCVolume", kMenuNone, "", false},
    {1, "-", "", kMenuNone, "", false},
    {1, "&View", "mnuView", kMenuNone, "", false},
    {2, "&Voices", "mnuVoices", kMenuView, "Voices", false},
    {2, "Vol&ume", "mnuVolume", kMenuView, "Vol", false},
    {2, "T&empo", "mnuTempo", kMenuView, "Tempo", false},
    {2, "M&arker", "mnuMarker", kMenuView, "Marker", false},
    {2, "&Pan", "mnuPan", kMenuView, "Pan", false},
    {2, "Midi&Data", "mnuMidiData", kMenuView, "Midi", false},
    {2, "E&ffects", "mnuEffects", kMenuNone, "", false},
    {2, "&Icons", "mnuIcons", kMenuNone, "", false},
    {2, "Fi&xes", "mnuFixes", kMenuView, "Fixes", false},
    {2, "&Casm", "mnuCasm", kMenuNone, "", false},
    {2, "&OTS", "mnuOTS", kMenuView, "OTS", false},
    {2, "&MFD", "mnuMFD", kMenuView, "MFD", false},
    {2, "&Lyrics", "mnuLyrics", kMenuView, "Lyrics", false},
    {2, "&Chords", "mnuChords", kMenuView, "Chords", false},
    {2, "&Text", "mnuText", kMenuView, "Text", false},
    {1, "-", "", kMenuNone, "", false},
    {1, "&PlayBar", "mnuPlayBar", kMenuNone, "", false},
    {2, "&Play", "mnuPlay", kMenuPlay, "Play", false},
    {2, "&Stop", "mnuStop", kMenuPlay, "Stop", false},
    {2, "Play&All", "mnuPlayAll", kMenuPlay, "PlayAll", false},
    {2, "&Repeat", "mnuRepeat", kMenuNone, "", false},
    {2, "&Batch", "mnuBatch", kMenuList, "Batch", false},
    {1, "-", "", kMenuNone, "", false},
    {1, "Play&List", "mnuPlayList", kMenuNone, "", false},
    {2, "&Add", "mnuAdd", kMenuList, "Add", false},
    {2, "&Delete", "mnuDelete", kMenuList, "Del", false},
    {2, "&Clear", "mnuClear", kMenuList, "Clear", false},
    {2, "&LoadPlayList", "mnuLoadPlayList", kMenuList, "Load", false},
    {2, "&SavePlayList", "mnuSavePlayList", kMenuList, "Save", false},
    {0, "&Help", "mnuHelp", kMenuNone, "", false},
    {1, "&Manual", "mnuManual", kMenuNone, "", false},
    {2, "Pop UP Manual", "mnuPopUPManual", kMenuNone, "", false},
    {2, "Manual- Word Version (multi-column)", "mnuHelpHTML", kMenuNone, "", false},
    {1, "&Quick Start Guide", "mnuQuickStart", kMenuNone, "", false},
    {1, "-", "", kMenuNone, "", false},
    {1, "&EMail the author", "mnuEMail", kMenuNone, "", false},
    {1, "I&nternet", "mnuNet", kMenuNone, "", false},
    {1, "&Check Net for Updates", "mnuCheckNet", kMenuNone, "", false},
    {2, "Released Version", "mnuReleasedVersion", kMenuNone, "", false},
    {2, "Latest Beta Version", "mnuLatestBetaVersion", kMenuNone, "", false},
    {1, "-", "", kMenuNone, "", false},
    {1, "A&bout", "mnuAbout", kMenuNone, "", false},
};

}  // namespace kantibo
