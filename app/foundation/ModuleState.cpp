/*
 * Holds the caption and tool-tip text of each correction flag, and the two ways to reset
 * EditFlags. Both tables are indexed by the EditFlag values and index i in each belongs to the
 * same flag: kFlagTempoChanged, 18, reads its caption and its tool-tip at 18. The tables have 29
 * entries, so readers stay within 0 to 28, while EditFlags has 31 entries and the clearing loops
 * reach index 29.
 */
#include "foundation/ModuleState.h"

namespace kantibo {

// Spelling and trailing blanks as the report has always shown them.
const std::array<const char*, 29> kEditFlagCaptions = {
    "Disabled Auto Accompaniment",
    "Disabled lyric display commands",
    "Disabled channel after touch events",
    "Defeated detune sysex commands",
    "Reset master tuning command to 440Hhz",
    "Added One Touch Setting section",
    "Added bank select events to enable XG voices",
    "Changed midi or style volume",
    "Removed OneTouch Setting section",
    "Redirected Midi Channel 9 to Midi Channel 10 ",
    "Changed RPN LSB to fix transpose",
    "Adjusted volume/ drum mix",
    "Converted unknown banks to Panel voices",
    "Converted standard voices to MegaVoices",
    "Converted MegaVoices to standard voices",
    "Shifted notes used in Latin Kit ",
    "Added missing midi volume events",
    "Added XF chord event to lyrics ",
    "Tempo changed ",
    "Pan changed",
    "Missing pan events added",
    "Converted type 1 midi to type 0",
    "Voices in sysex format are not processed.",
    "Style may be too big for instrument",
    "Corrected after touch amplitude setting in OTS",
    "Disabled Roland GS Handclap events",
    "Reberb Settings Changed",
    "Chorus Settings Changed",
    "Sustain Settings Changed",
};

// Entries 3, 24 and 25 have none.
const std::array<const char*, 29> kEditFlagToolTips = {
    "File had a command that would start accompaniment",
    "Used in old players, these confuse PSRs",
    "Removes strange volume changes in file made on PSR9000",
    "",
    "Some midis will change the tuning and not set it back",
    "If your instrument needs it, the program adds it",
    "Enables general midi files to use XG and Panel voices",
    "Changed the average volume to preset or user determined level",
    "If your instrument does not accept it, it is removed",
    "This allows PSR midis to play on general midi (e.g. PC ) players",
    "Found in files made on a PSR-2000 using registrations",
    "Adjust the relative volume of drums versus the instrument parts",
    "Midis made for sound cards sometimes specify problem voice banks",
    "Allows midi/style to play on PSRs using MegaVoices",
    "Allows midi/style to play on PSRs without MegaVoices",
    "If your instrument does not have the kit, it translates notes",
    "Enables the program to adjust the volume of all tracks",
    "Allows Yamaha XF events to display in VanBosco and other players",
    "You changed the tempo",
    "The pan settings were modified",
    "Allows the program to adjust pan for all channels",
    "File was converted from Type 1 to type 0 (best for PSR editing)",
    "Typically created by XGWorks, these commands are not processed",
    "Warning on possible size problem for target PSR",
    "",
    "",
    "Reverb setting changed in Effects View",
    "Chorus setting changed in Effects View",
    "Sustain setting changed in Effects View",
};

// Clears every entry from 0 to 29 except kFlagConvertedToType0, so a pass that runs after a load
// converted the file still reports that conversion. Index 30 is left as it was.
void ClearEditFlagsForPass(KantiboModule1& m) {
    // The bound is inclusive, so 30 entries are visited. EditFlags holds 31, so every index stays
    // in range.
    for (int i = 0; i <= 29; ++i) {
        if (i != kFlagConvertedToType0) m.EditFlags[static_cast<size_t>(i)] = false;
    }
}

// Uses the same range as ClearEditFlagsForPass but clears entry 21 too, so no conversion flag
// carries over from the previous file. Index 30 is again left as it was.
void ClearAllEditFlags(KantiboModule1& m) {
    for (int i = 0; i <= 29; ++i) m.EditFlags[static_cast<size_t>(i)] = false;
}

}  // namespace kantibo
