#pragma once

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"
#include "voices/TargetVoiceList.h"

namespace kantibo {

// The "Setup" and "Midi/Style Volume" panels of the main window. Choosing a
// model or a voice mode while a file is loaded stops playback and processes
// the file again, so what is heard and shown matches the two lists.

// A model was chosen in the model list (position 0 .. 14), by the user or
// by code. `voiceCombo` is the voice view's voice choice that the target
// voice list refills.
void ChooseTargetModel(KantiboModule1& m, CommandContext& ctx, int position, VoiceComboList& voiceCombo);

// A voice mode was chosen in the voice-mode list (position 0 .. 4).
void ChooseVoiceMode(KantiboModule1& m, CommandContext& ctx, int position);

// "AutoVolSet" (and, with the drum mix, "AutoMixSet").
void AutoVolumeClicked(KantiboModule1& m, CommandContext& ctx, bool withDrumMix);

// "Manual ": the volume view.
void ManualVolumeClicked(KantiboModule1& m, CommandContext& ctx);

// The voice view's caption for the current choice:
// "Panel+XG Voice Assignments for TYROS2".
std::string VoiceViewCaption(const KantiboModule1& m);

// Positions of a model or voice-mode text in its list; -1 when absent.
int ModelPosition(const std::string& model);
int VoiceModePosition(const std::string& mode);

}  // namespace kantibo
