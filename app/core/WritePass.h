#pragma once

// The Write pass of the track parser: the voice conversion for TargetModel and
// VoiceMode, given to the walk as WritePassRules.

#include <memory>
#include <string>

#include "foundation/ModuleState.h"
#include "core/ReadPassContext.h"
#include "foundation/UiPort.h"

namespace kantibo {

// The rules of the write pass. `modelChosen` is false when the main
// window's model list has no selected entry: the pass is then refused with
// "Please select an instrument first".
std::unique_ptr<WritePassRules> MakeWritePassRules(KantiboModule1& m, UiPort& ui, bool modelChosen = true);

// Runs ProcessMidiTrack(PassMode::Write) with those rules; "" or "failed".
std::string RunWritePass(KantiboModule1& m, UiPort& ui, bool modelChosen = true);

}  // namespace kantibo
