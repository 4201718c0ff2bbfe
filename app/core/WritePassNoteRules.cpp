// The note rules of the write pass: the consequences of the conversion made
// at the channel's program change earlier in the same pass.

#include "core/WritePassSteps.h"
#include "voices/ModelGroups.h"
#include "voices/PercussionNoteMap.h"
#include "voices/VelocityRules.h"

namespace kantibo {
namespace {

// The channel's voice as the file gave it at its last program change with
// a bank select in this pass.
std::string VoiceReadFromFile(const TrackPass& p, size_t channel) {
    const VoiceState& voice = p.m.voice;
    return VoiceCodePart(voice.ChannelMsb[channel]) + VoiceCodePart(voice.ChannelLsb[channel]) +
           VoiceCodePart(p.PassProgram[channel]);
}

// The channel's voice as the conversion left it in the image.
std::string VoiceAfterConversion(const TrackPass& p, size_t channel) {
    const VoiceState& voice = p.m.voice;
    const ByteImage& image = p.m.image.FileImage;
    auto byteAt = [&image](int32_t offset) { return offset == 0 ? 0 : static_cast<int>(image.at(offset)); };
    return VoiceCodePart(byteAt(voice.ChannelMsbOffset[channel])) +
           VoiceCodePart(byteAt(voice.ChannelLsbOffset[channel])) + VoiceCodePart(voice.ChannelProgram[channel]);
}

void Apply(NoteBytes& note, NoteVelocity result) {
    note.Note = result.note;
    note.Velocity = result.velocity;
}

// The kits "126000040" and "126000043" on a model that lacks them: every
// note moves to the General MIDI key that stands in for it.
void DrumNoteRule(TrackPass& p, size_t channel, NoteBytes& note) {
    // Both kits lie in bank 126: the code is formed only for channels there.
    if (p.m.voice.ChannelMsb[channel] != 126 || IsMegaVoiceModel(p.m.catalogue.TargetModel)) return;
    if (!IsLatinKitCode(VoiceReadFromFile(p, channel))) return;
    note.Note = MapPercussionNote(note.Note);
    p.m.EditFlags[kFlagShiftedLatinKit] = true;
}

// A channel whose voice was not set by a bank select in this pass keeps its
// velocities: its bank values are left over from an earlier pass, and no
// conversion touched it.
bool VoiceSetInThisPass(const TrackPass& p, size_t channel) { return p.m.voice.ChannelMsbOffset[channel] != 0; }

void MelodyChannelRules(TrackPass& p, size_t channel, NoteBytes& note) {
    const KantiboModule1& m = p.m;
    const bool wasMegaVoice = m.voice.ChannelMsb[channel] == 8;
    const NoteVelocity in{note.Note, note.Velocity};
    if (!IsMegaVoiceModel(m.catalogue.TargetModel)) {
        // These targets play no Mega Voice: one read from the file always
        // sounds as a standard voice there.
        if (wasMegaVoice) {
            if (VoiceSetInThisPass(p, channel)) Apply(note, MegaToStandard(VoiceReadFromFile(p, channel), in));
        } else {
            DrumNoteRule(p, channel, note);
        }
        return;
    }
    if (!VoiceSetInThisPass(p, channel)) return;
    const bool isMegaVoiceNow = m.image.FileImage.at(m.voice.ChannelMsbOffset[channel]) == 8;
    if (wasMegaVoice && !isMegaVoiceNow) {
        Apply(note, MegaToStandard(VoiceReadFromFile(p, channel), in));
    } else if (!wasMegaVoice && isMegaVoiceNow) {
        Apply(note, StandardToMega(VoiceAfterConversion(p, channel), in));
    }
}

}  // namespace

void AdjustNoteForTarget(TrackPass& pass, NoteBytes& note) {
    const std::string& voiceMode = pass.m.catalogue.VoiceMode;
    const int channel = pass.m.voice.CurrentChannel;
    if (channel < 1 || channel > 16) return;
    const auto ch = static_cast<size_t>(channel);
    if (channel == 10) {
        DrumNoteRule(pass, ch, note);
    } else if (channel == 9) {
        // A GM song keeps its channel-9 part as it is; it may be moved to
        // channel 10 instead.
        if (IsPanelVoiceMode(voiceMode) || voiceMode == "XG") DrumNoteRule(pass, ch, note);
    } else if (IsConvertingVoiceMode(voiceMode)) {
        MelodyChannelRules(pass, ch, note);
    }
}

}  // namespace kantibo
