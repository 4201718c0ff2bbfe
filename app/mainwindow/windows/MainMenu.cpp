/*
 * Builds the main menu bar from a flat table in which each entry's depth places it under the last
 * menu opened one level up. A depth-0 entry starts a top menu, and an entry followed by a deeper
 * one becomes a submenu. A "-" entry adds a separator, and any other entry becomes an action named
 * after its table name. Actions with a dispatcher call the given function with that dispatcher and
 * key when triggered. The bar also gets a quick-start action, and a track menu that is not on the
 * bar is returned.
 */
#include "mainwindow/windows/MainMenu.h"

#include <QAction>

namespace kantibo {
namespace {

// One row of the menu table; the order of the rows alone defines the tree.
struct MenuItemEntry {
    int depth;            // 0 top menu, 1 item, 2 sub-item
    const char* caption;  // "-" is a separator
    const char* name;
    // With None, no triggered connection is made here.
    MenuDispatcher dispatcher;
    // This key is passed to dispatch together with the dispatcher; it is empty on every row whose
    // dispatcher is None.
    const char* key;
    // Only leaf actions use this; on submenus and separators it is never read.
    bool checkable;
};

// Short names for the dispatchers used in the table.
constexpr MenuDispatcher kNone = MenuDispatcher::None;
constexpr MenuDispatcher kPlay = MenuDispatcher::PlayBar;
constexpr MenuDispatcher kList = MenuDispatcher::PlayList;
constexpr MenuDispatcher kView = MenuDispatcher::ViewBar;
constexpr MenuDispatcher kAction = MenuDispatcher::ActionBar;

// The menu tree in order.
constexpr MenuItemEntry kMenu[] = {
    {0, "&File", "mnuFile", kNone, "", false},
    {1, "Add/&Open", "mnuOpen", kNone, "", false},
    {1, "-", "", kNone, "", false},
    {1, "&SaveAs", "mnuSaveAs", kAction, "SaveAs", false},
    {1, "&Floppy", "mnuFloppy", kNone, "", false},
    {1, "-", "", kNone, "", false},
    {1, "E&xit", "mnuExit", kNone, "", false},
    {0, "&GoTo", "mnuGoTo", kNone, "", false},
    {1, "&Kelvo", "mnuKelvo", kNone, "", false},
    {1, "&Sequencer", "mnuSequencer", kNone, "", false},
    {1, "&Casm Editor", "mnuCasmEditor", kNone, "", false},
    {1, "&Other Program (choose)", "mnuOther", kNone, "", false},
    {1, "-", "", kNone, "", false},
    {0, "&Preferences", "mnuPreferences", kNone, "", false},
    {1, "&Options", "mnuOption", kNone, "", false},
    {1, "Replace lyric space character with underscore", "mnuUnderscore", kNone, "", true},
    {0, "&Appearance", "mnuAppearance", kNone, "", false},
    {1, "&Launch MiniPlayer", "mnuMiniPlayer", kNone, "", false},
    {1, "&Hide File Details", "mnuHideFileDetails", kNone, "", true},
    {1, "&Restore default form positions", "mnuPosition", kNone, "", true},
    {1, "Hide Gridlines", "mnuHideGridlines", kNone, "", true},
    {0, "&Toolbars", "mnuToolbars", kNone, "", false},
    {1, "&Setup", "mnuSetup", kNone, "", false},
    {2, "&Instrument", "mnuInstrument", kNone, "", false},
    {2, "&Voice", "mnuCboVoice", kNone, "", false},
    {2, "Midi &Device", "mnuDevice", kNone, "", false},
    {1, "-", "", kNone, "", false},
    {1, "&MidiVolume", "mnuMidiVolume", kNone, "", false},
    {2, "&AutoVolSet", "mnuAuoVolSet", kNone, "", false},
    {2, "Auto&MIxSet", "mnuAutoMixSet", kNone, "", false},
    {1, "-", "", kNone, "", false},
    {1, "PC Vol&ume", "mnuPCVolume", kNone, "", false},
    {1, "-", "", kNone, "", false},
    {1, "&View", "mnuView", kNone, "", false},
    {2, "&Voices", "mnuVoices", kView, "Voices", false},
    {2, "Vol&ume", "mnuVolume", kView, "Vol", false},
    {2, "T&empo", "mnuTempo", kView, "Tempo", false},
    {2, "M&arker", "mnuMarker", kView, "Marker", false},
    {2, "&Pan", "mnuPan", kView, "Pan", false},
    {2, "Midi&Data", "mnuMidiData", kView, "Midi", false},
    {2, "E&ffects", "mnuEffects", kNone, "", false},
    {2, "&Icons", "mnuIcons", kNone, "", false},
    {2, "Fi&xes", "mnuFixes", kView, "Fixes", false},
    {2, "&Casm", "mnuCasm", kNone, "", false},
    {2, "&OTS", "mnuOTS", kView, "OTS", false},
    {2, "&MFD", "mnuMFD", kView, "MFD", false},
    {2, "&Lyrics", "mnuLyrics", kView, "Lyrics", false},
    {2, "&Chords", "mnuChords", kView, "Chords", false},
    {2, "&Text", "mnuText", kView, "Text", false},
    {1, "-", "", kNone, "", false},
    {1, "&PlayBar", "mnuPlayBar", kNone, "", false},
    {2, "&Play", "mnuPlay", kPlay, "Play", false},
    {2, "&Stop", "mnuStop", kPlay, "Stop", false},
    {2, "Play&All", "mnuPlayAll", kPlay, "PlayAll", false},
    {2, "&Repeat", "mnuRepeat", kNone, "", false},
    {2, "&Batch", "mnuBatch", kList, "Batch", false},
    {1, "-", "", kNone, "", false},
    {1, "Play&List", "mnuPlayList", kNone, "", false},
    {2, "&Add", "mnuAdd", kList, "Add", false},
    {2, "&Delete", "mnuDelete", kList, "Del", false},
    {2, "&Clear", "mnuClear", kList, "Clear", false},
    {2, "&LoadPlayList", "mnuLoadPlayList", kList, "Load", false},
    {2, "&SavePlayList", "mnuSavePlayList", kList, "Save", false},
    {0, "&Help", "mnuHelp", kNone, "", false},
    {1, "&Manual", "mnuManual", kNone, "", false},
    {2, "Pop UP Manual", "mnuPopUPManual", kNone, "", false},
    {2, "Manual- Word Version (multi-column)", "mnuHelpHTML", kNone, "", false},
    {1, "&Quick Start Guide", "mnuQuickStart", kNone, "", false},
    {1, "-", "", kNone, "", false},
    {1, "&EMail the author", "mnuEMail", kNone, "", false},
    {1, "I&nternet", "mnuNet", kNone, "", false},
    {1, "&Check Net for Updates", "mnuCheckNet", kNone, "", false},
    {2, "Released Version", "mnuReleasedVersion", kNone, "", false},
    {2, "Latest Beta Version", "mnuLatestBetaVersion", kNone, "", false},
    {1, "-", "", kNone, "", false},
    {1, "A&bout", "mnuAbout", kNone, "", false},
};

// Entry i opens a submenu when the entry after it is deeper; the last entry never does. For
// example, "&Setup" (depth 1) followed by "&Instrument" (depth 2) becomes a submenu.
bool HasChildren(size_t i) {
    return i + 1 < std::size(kMenu) && kMenu[i + 1].depth > kMenu[i].depth;
}

}  // namespace

QMenu* BuildMainMenu(QMenuBar* bar, const std::function<void(MenuDispatcher, const std::string&)>& dispatch) {
    // parents[d] is the menu that entries of depth d go into. Index 0 stays unused, since depth-0
    // entries go onto the bar itself.
    QMenu* parents[3] = {nullptr, nullptr, nullptr};
    for (size_t i = 0; i < std::size(kMenu); ++i) {
        const MenuItemEntry& item = kMenu[i];
        // A new top menu becomes the parent of depth-1 entries. parents[2] keeps the last submenu
        // seen until a later submenu replaces it.
        if (item.depth == 0) {
            parents[1] = bar->addMenu(QString::fromUtf8(item.caption));
            parents[1]->setObjectName(item.name);
            // Both the menu and the action that shows it on its parent carry the table name.
            parents[1]->menuAction()->setObjectName(item.name);
            continue;
        }
        QMenu* parent = parents[item.depth];
        // An entry with no parent menu yet, such as a depth-2 entry before any submenu, is
        // skipped.
        if (!parent) continue;
        if (std::string_view(item.caption) == "-") {
            parent->addSeparator();
            continue;
        }
        // A submenu takes over parents[depth+1], so the deeper entries after it go into it. For
        // example, "&MidiVolume" collects "&AutoVolSet" and "Auto&MIxSet".
        if (HasChildren(i)) {
            QMenu* sub = parent->addMenu(QString::fromUtf8(item.caption));
            sub->setObjectName(item.name);
            sub->menuAction()->setObjectName(item.name);
            parents[item.depth + 1] = sub;
            continue;
        }
        QAction* action = parent->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(item.name);
        action->setCheckable(item.checkable);
        if (item.dispatcher != kNone) {
            // The dispatcher and key are copied into the handler, so it keeps no reference to the
            // loop's variables.
            MenuDispatcher dispatcher = item.dispatcher;
            std::string key = item.key;
            // The bar is the connection's context object, so the connection ends when the bar is
            // destroyed.
            QObject::connect(action, &QAction::triggered, bar, [dispatch, dispatcher, key] { dispatch(dispatcher, key); });
        }
    }
    // The quick-start guide as an item on the bar itself.
    QAction* quick = bar->addAction("&QuickStartGuide");
    // This name differs from the Help menu's "mnuQuickStart" item, so the two can be told apart by
    // name.
    quick->setObjectName("mnuQuick");

    // The bar owns this menu and deletes it with itself, but the menu is never added to the bar;
    // it is reached only through the returned pointer.
    auto* track = new QMenu("TrackMenu", bar);
    track->setObjectName("mnuTrackMenu");
    // The track menu's three actions get no connections here; only their object names are set.
    track->addAction("Open File")->setObjectName("mnuTrackMenuOpen");
    track->addAction("Play")->setObjectName("mnuTrackMenuPlay");
    track->addAction("Stop")->setObjectName("mnuTrackMenuStop");
    return track;
}

}  // namespace kantibo
