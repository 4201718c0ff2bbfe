#include "mainwindow/ModelChoice.h"

#include "core/Pipeline.h"
#include "foundation/ReportErrors.h"
#include "core/StartupLists.h"
#include "playback/Dispatchers.h"
#include "playback/MainWindowPort.h"
#include "playback/ViewWindows.h"

namespace kantibo {
namespace {

constexpr const char* kStopFirst = "Please stop the play with the Stop button first";
constexpr const char* kOpenFirst = "Please open a midi or style first";
constexpr const char* kVoiceView = "frmVoiceView";
constexpr int kXgSoundCard = 13;
constexpr int kGmSoundCard = 14;
constexpr int kXgMode = 2;
constexpr int kGmMode = 3;

template <size_t N>
int PositionIn(const std::array<const char*, N>& list, const std::string& text) {
    for (size_t i = 0; i < N; ++i)
        if (text == list[i]) return static_cast<int>(i);
    return -1;
}

// The voice view's type filter as its button shows it; the design caption
// while the view has none.
std::string VoiceTypeFilter(CommandContext& ctx) {
    std::string caption = ctx.views.ControlText(kVoiceView, "cmdVoiceType");
    return caption.empty() ? "All Types" : caption;
}

void StopAndReprocess(KantiboModule1& m, CommandContext& ctx) {
    PlayBarAction(m, ctx, PlayBarCommand::Stop);
    ReprocessLoadedFile(m, ctx.ui, ctx.player, ctx.programFolder);
}

// A refused choice puts the list back, so the list never shows (and the
// options file never saves) a choice that is not in effect.
bool RefuseWhileBusy(KantiboModule1& m, CommandContext& ctx, bool modelList) {
    if (!m.player.PlayAllActive && !m.file.IsAudio) return false;
    if (m.player.PlayAllActive) ctx.ui.ShowMessage(kStopFirst);
    if (modelList) ctx.window.ShowModelEntry(ModelPosition(m.catalogue.TargetModel));
    else ctx.window.ShowVoiceModeEntry(VoiceModePosition(m.catalogue.VoiceMode));
    return true;
}

}  // namespace

int ModelPosition(const std::string& model) { return PositionIn(kInstrumentModels, model); }
int VoiceModePosition(const std::string& mode) { return PositionIn(kVoiceModes, mode); }

std::string VoiceViewCaption(const KantiboModule1& m) {
    return m.catalogue.VoiceMode + " Voice Assignments for " + m.catalogue.TargetModel;
}

void ChooseTargetModel(KantiboModule1& m, CommandContext& ctx, int position, VoiceComboList& voiceCombo) {
    try {
        if (position < 0 || position >= static_cast<int>(kInstrumentModels.size())) return;
        if (RefuseWhileBusy(m, ctx, true)) return;
        m.catalogue.TargetModel = kInstrumentModels[static_cast<size_t>(position)];
        if (position == kXgSoundCard || position == kGmSoundCard) {
            int mode = position == kXgSoundCard ? kXgMode : kGmMode;
            ctx.window.ShowVoiceModeEntry(mode);
            ChooseVoiceMode(m, ctx, mode);
            ctx.window.SetPlayBarButtonEnabled(PlayBarButton::Pause, false);
        } else {
            ctx.window.SetPlayBarButtonEnabled(PlayBarButton::Pause, true);
        }
        ctx.views.SetCaption(kVoiceView, VoiceViewCaption(m));
        CreateTargetCollection(m, ctx.ui, ctx.programFolder, m.catalogue.TargetModel, VoiceTypeFilter(ctx),
                               voiceCombo);
        if (!m.file.LoadedFile.empty()) StopAndReprocess(m, ctx);
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "CboInst");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "CboInst");
    }
}

void ChooseVoiceMode(KantiboModule1& m, CommandContext& ctx, int position) {
    try {
        if (position < 0 || position >= static_cast<int>(kVoiceModes.size())) return;
        if (RefuseWhileBusy(m, ctx, false)) return;
        m.catalogue.VoiceMode = kVoiceModes[static_cast<size_t>(position)];
        ctx.views.SetCaption(kVoiceView, VoiceViewCaption(m));
        if (!m.file.LoadedFile.empty()) {
            StopAndReprocess(m, ctx);
            ctx.views.BringToFront(kVoiceView);
        }
    } catch (const RuntimeError& error) {
        ReportErrors(ctx.ui, error, "CboVoice");
    } catch (const std::exception& error) {
        ReportErrors(ctx.ui, error, "CboVoice");
    }
}

void AutoVolumeClicked(KantiboModule1& m, CommandContext& ctx, bool withDrumMix) {
    if (m.file.IsAudio) return;
    if (m.file.LoadedFile.empty()) {
        ctx.ui.ShowMessage(kOpenFirst);
        return;
    }
    // Rebuilding the playback file closes the player; a play still running
    // would then end without its stop, leaving the play bar pressed.
    if (!m.player.Stopped) PlayBarAction(m, ctx, PlayBarCommand::Stop);
    ApplyAutoVolume(m, ctx.ui, ctx.player, ctx.programFolder, withDrumMix);
}

void ManualVolumeClicked(KantiboModule1& m, CommandContext& ctx) {
    if (m.file.IsAudio) return;
    if (m.file.LoadedFile.empty()) {
        ctx.ui.ShowMessage(kOpenFirst);
        return;
    }
    ctx.views.Show("frmVolume");
}

}  // namespace kantibo
