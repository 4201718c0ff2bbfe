#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/ModuleState.h"

namespace kantibo {

// The options dialog (frmOptions): what it shows and which option of the
// state each control stands for. Captions are exact, blanks included.

inline constexpr const char* kOptionsWindowName = "frmOptions";
inline constexpr const char* kOptionsCaption = "Options";
inline constexpr const char* kSwitchFrameCaption = "Automatic on file opening";
inline constexpr const char* kCloseButtonName = "cmdClose";
inline constexpr const char* kCloseButtonCaption = "&Close";
inline constexpr const char* kBrowseCaption = "Browse";
// The window opens this high, whatever height was stored for it.
inline constexpr int kOptionsHeightTwips = 9345;

// The main window's buttons that the two automatic-volume switches colour.
inline constexpr const char* kAutoVolButton = "cmdAutoVol";
inline constexpr const char* kAutoVolMixButton = "cmdAutoVolMix";

// A check box for one of the 0/1 options.
struct OptionSwitch {
    const char* control;
    const char* caption;
    int16_t Options::*option;
    const char* colouredButton;  // main-window button it colours, or null
};

inline constexpr std::array<OptionSwitch, 9> kOptionSwitches = {{
    {"chkMegaVoices", "Assign MegaVoices for compatible PSRs", &Options::MegaVoices, nullptr},
    {"chkCat", "Disable channel after touch for Yamaha", &Options::DisableCat, nullptr},
    {"chkAutoSet", "AutoVolumeSet when midi song  is loaded (D)", &Options::AutoSet, kAutoVolButton},
    {"chkWantOTS", "Prompt when OTS is missing (D)", &Options::WantOTS, nullptr},
    {"chkAutoSetVolandMix", "AutoVolume/DrumMix Set when style is loaded (D)", &Options::AutoSetVolandMix,
     kAutoVolMixButton},
    {"chkKarToMid", "Convert Kar to Midi when displaying  lyrics", &Options::KarToMid, nullptr},
    {"chkQuickAuditionStyles", "Quick Audition Styles (Main B, Intro B, Ending B only)",
     &Options::QuickAuditionStyles, nullptr},
    {"chkAutoPanSet", "AutoPanSet when file is loaded", &Options::AutoPanSet, nullptr},
    {"chkAutoStop", "Prevent hung style notes ", &Options::AutoStop, nullptr},
}};

// What a path row's "Browse" button chooses.
enum class PathChoice { Folder, ProgramFile };

// A frame with a text box and a "Browse" button for one path option.
struct OptionPath {
    const char* frameCaption;
    const char* textBox;
    const char* button;
    std::string Options::*option;
    PathChoice choice;
    const char* dialogTitle;
};

// The outside programs' paths are kept exactly as the user gave them. They
// are later started with the path as the program and the file as a separate
// argument, never as a command line for a shell, so a path with blanks or
// shell characters in it cannot run anything else.
inline constexpr std::array<OptionPath, 4> kOptionPaths = {{
    {"OTS Folder", "txtOtsSource", "cmdBrowse", &Options::OtsSource, PathChoice::Folder, "Select A Directory"},
    {"Kelvo Location", "txtKelvo", "cmdKelvoLBrowse", &Options::KelvoPath, PathChoice::ProgramFile,
     "Select Location of KelvoL Program"},
    {"Sequencer Location", "txtSequencer", "cmdBrowseSeq", &Options::SequencerPath, PathChoice::ProgramFile,
     "Select Location of sequencer Program"},
    {"Casm Editor Location", "txtCasm", "cmdBrowseCasm", &Options::CasmEditorPath, PathChoice::ProgramFile,
     "Select Location of your Casm editor program"},
}};

// Where the program-file dialog opens: the system's folder of programs.
inline constexpr const char* kProgramFilesFolder = "/usr/bin";

// What the dialog's controls hold, in the order of the tables above.
struct OptionsDialogValues {
    std::array<bool, kOptionSwitches.size()> switches{};
    std::array<std::string, kOptionPaths.size()> paths;
};

// The values the dialog shows when it loads. An option other than 1 shows
// an unchecked box.
OptionsDialogValues OptionsDialogValuesFrom(const Options& options);

// "&Close": every switch and path goes back into its option as it stands
// (paths are neither trimmed nor checked); the other options stay.
void StoreOptionsDialogValues(const OptionsDialogValues& values, Options& options);

// The folder the folder browser starts in: the text box's folder, or the
// current directory when the box is empty.
std::string FolderBrowseStart(const std::string& boxText);

// After "&Close": a loaded file is stopped and processed again so the new
// options take effect at once.
bool ReprocessAfterClose(const KantiboModule1& m);

}  // namespace kantibo
