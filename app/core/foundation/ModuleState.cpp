/*
 * Holds the report caption of each edit flag, indexed by flag number, and two resets of the flags.
 * ClearEditFlagsForPass runs between processing passes and keeps the type 0 conversion flag.
 * ClearAllEditFlags clears every flag with no exception.
 */
#include "core/foundation/ModuleState.h"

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

void ClearEditFlagsForPass(KantiboModule1& m) {
    for (int i = 0; i <= 29; ++i) {
        // Every flag except kFlagConvertedToType0 is cleared here, so that flag keeps whatever
        // value it had before the pass.
        if (i != kFlagConvertedToType0) m.EditFlags[static_cast<size_t>(i)] = false;
    }
}

void ClearAllEditFlags(KantiboModule1& m) {
    // Unlike the per-pass reset, this clears kFlagConvertedToType0 as well.
    for (int i = 0; i <= 29; ++i) m.EditFlags[static_cast<size_t>(i)] = false;
}

}  // namespace kantibo
