/*
 * Builds the write pass from rules that convert voices and notes for the target model, then runs
 * the track walk with them.
 */
#include "core/WritePass.h"

#include "core/ReadPass.h"
#include "core/WritePassSteps.h"

namespace kantibo {
namespace {

class TargetConversionRules : public WritePassRules {
public:
    explicit TargetConversionRules(bool modelChosen) : modelChosen_(modelChosen) {}

    // Returning true refuses the pass; without a chosen model the user is first told why.
    bool RefusePass(TrackPass& pass) override {
        if (modelChosen_) return false;
        pass.ui.ShowMessage("Please select an instrument first");
        return true;
    }
    void ConvertVoice(TrackPass& pass) override { ConvertVoiceForTarget(pass); }
    void AdjustNote(TrackPass& pass, NoteBytes& note) override { AdjustNoteForTarget(pass, note); }

private:
    bool modelChosen_;
};

}  // namespace

// The rules reach the module state and the windows through the pass they
// run in.
std::unique_ptr<WritePassRules> MakeWritePassRules(KantiboModule1& /*m*/, UiPort& /*ui*/, bool modelChosen) {
    return std::make_unique<TargetConversionRules>(modelChosen);
}

std::string RunWritePass(KantiboModule1& m, UiPort& ui, bool modelChosen) {
    // The rules must outlive the call below, since the settings hold only a raw pointer to them.
    const auto rules = MakeWritePassRules(m, ui, modelChosen);
    TrackPassSettings settings;
    settings.WriteRules = rules.get();
    return ProcessMidiTrack(m, ui, PassMode::Write, settings);
}

}  // namespace kantibo
