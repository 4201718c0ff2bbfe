#pragma once

// The state record as the tests of the pipeline and the transport start it:
// a model chosen and the volume options of a fresh options file.

#include <string>

#include "foundation/ModuleState.h"

namespace kantibo::test {

// The target model and voice mode, with empty source and target voice lists.
inline void ChooseModel(KantiboModule1& m, const std::string& model, const std::string& voiceMode) {
    m.catalogue.TargetModel = model;
    m.catalogue.VoiceMode = voiceMode;
    m.catalogue.SourceCollection.emplace();
    m.catalogue.TargetCollection.emplace();
}

// The song and style volumes and rhythm volumes of a fresh options file.
inline void SetDefaultVolumes(KantiboModule1& m) {
    m.options.MidiVol = 70;
    m.options.StyleVol = 60;
    m.options.MidiRhythmVol = 85;
    m.options.StyleRhythmVol = 90;
}

// The volumes and the variations of a fresh options file.
inline void SetDefaultVolumeOptions(KantiboModule1& m) {
    SetDefaultVolumes(m);
    m.options.MidiVariation = 15;
    m.options.StyleVariation = 10;
}

}  // namespace kantibo::test
