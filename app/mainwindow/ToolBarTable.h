#pragma once

#include <array>
#include <string_view>

namespace kantibo {

// The buttons of the main window's four tool bars, in bar order. Position
// counts separators; the picture is an index into the tool-bar picture
// lists (the same index in the normal, disabled and hot lists).
struct ToolBarButtonEntry {
    std::string_view bar;
    int position;
    std::string_view caption;
    std::string_view key;
    std::string_view tooltip;  // empty: no tooltip
    int picture;
};

inline constexpr std::array<ToolBarButtonEntry, 37> kToolBarButtons = {{
    {"PlayBar", 1, "Play", "Play", "Play file", 15},
    {"PlayBar", 2, "Pause", "Pause", "", 41},
    {"PlayBar", 3, "Stop", "Stop", "Stop Play", 16},
    {"PlayBar", 5, "Next", "Next", "Load next item", 18},
    {"PlayBar", 6, "Back", "Back", "Load previous item", 17},
    {"PlayBar", 7, "Play All", "PlayAll", "Play all items in list ", 19},
    {"PlayBar", 9, "Repeat", "Repeat", "Repeated play selected item", 20},
    {"PlayBar", 11, "Batch", "Batch", "Load, process and save all items", 21},
    {"PlayListBar", 1, "Add", "Add", "Add files to PlayList", 25},
    {"PlayListBar", 3, "Delete", "Del", "Removes entry from PlayList; file unchanged", 26},
    {"PlayListBar", 4, "DelChk", "DelCk", "Removes checked items from PlayList only", 27},
    {"PlayListBar", 5, "Clear", "Clear", "Clear PlayList", 28},
    {"PlayListBar", 7, "LoadPL", "Load", "Load a prevoiosly saved PlayList", 29},
    {"PlayListBar", 8, "SavePL", "Save", "Save this PlayList", 30},
    {"PlayListBar", 10, "Find", "Find", "Search list", 35},
    {"PlayListBar", 12, "Up", "Up", "Shift item on list", 31},
    {"PlayListBar", 13, "Down", "Down", "Shift item on list", 32},
    {"PlayListBar", 15, "Batch", "Batch", "Automatically, load, process and save all items", 21},
    {"ActionBar", 2, "SaveAs", "SaveAs", "Save with name and location of choiceAs", 22},
    {"ActionBar", 4, "Floppy", "Floppy", "Save with current name to Floppy", 23},
    {"ActionBar", 6, "Mini", "Mini", "Launch mini player", 39},
    {"ActionBar", 7, "Exit", "Exit", "Exit program", 24},
    {"Viewbar", 1, "Voices", "Voices", "View and edit instrument voices", 1},
    {"Viewbar", 3, "Volume", "Vol", "View and edit channel and file volume", 36},
    {"Viewbar", 5, "Tempo", "Tempo", "View and edit tempo settings", 40},
    {"Viewbar", 6, "Marker", "Marker", "View Markers and play style sections", 4},
    {"Viewbar", 7, "Pan", "Pan", "View and edit Pan settings", 5},
    {"Viewbar", 8, "   Midi    ", "Midi", "Display midi data", 6},
    {"Viewbar", 9, "Effects", "Effects", "View and edit effect settings", 42},
    {"Viewbar", 10, "Icons", "Icons", "View and edit icon", 43},
    {"Viewbar", 11, "Fixes", "Fixes", "View changes made to loaded file", 7},
    {"Viewbar", 13, "Casm", "Casm", "View Casm section", 33},
    {"Viewbar", 14, "OTS", "OTS", "View and change OneTouch Settings", 9},
    {"Viewbar", 15, "MFD", "MFD", "View MusicFinderDatabase records", 10},
    {"Viewbar", 17, "Lyrics", "Lyrics", "View and convert Lyric data", 11},
    {"Viewbar", 18, "Chords", "Chords", "View and convert chord data", 34},
    {"Viewbar", 19, "Text", "Text", "View Text Events and convert Kar files", 13},
}};

// The tool bars in the order the load step dresses them, each with the
// number of places it has (buttons and separators).
struct ToolBarLayout {
    std::string_view name;
    int places;
};
inline constexpr std::array<ToolBarLayout, 4> kToolBars = {{
    {"PlayListBar", 15},
    {"PlayBar", 11},
    {"ActionBar", 7},
    {"Viewbar", 19},
}};

// The number of pictures in each tool-bar picture list.
inline constexpr int kToolBarPictureCount = 43;

}  // namespace kantibo
