/*
 * Rewrites the note events that one program change governs after its voice was changed.
 * ProcessEdit builds an EditRule from the old and new codes and the target model, then walks the
 * channel's note events in range. In converting voice modes it passes each note and velocity
 * through ApplyRules, then writes the capped velocity and the transposed note. ApplyRules picks a
 * velocity rule by whether each side uses bank MSB 8, and KitRule remaps the two special kits when
 * a bank-127 kit replaces them.
 */
#include "voices/ProcessEdit.h"

#include <algorithm>

#include "foundation/ReportErrors.h"
#include "voices/ModelGroups.h"
#include "voices/PercussionNoteMap.h"
#include "voices/Transposition.h"
#include "voices/TrackNoteWalk.h"
#include "voices/VelocityRules.h"
#include "voices/VoiceCode.h"

namespace kantibo {

namespace {

constexpr int kMegaVoiceMsb = 8;
constexpr int kDrumKitMsb = 127;

struct EditRule {
    std::string oldCode;
    std::string newCode;
    int oldMsb;
    int newMsb;
    bool megaVoiceModel;
};

// Remaps only when the old code is one of the two kits and the new voice has MSB 127. The flag is
// set again for each remapped note.
NoteVelocity KitRule(const EditRule& rule, NoteVelocity nv, KantiboModule1& m) {
    if (IsLatinKitCode(rule.oldCode) && rule.newMsb == kDrumKitMsb) {
        m.EditFlags[kFlagShiftedLatinKit] = true;
        nv.note = MapPercussionNote(nv.note);
    }
    return nv;
}

NoteVelocity ApplyRules(const EditRule& rule, NoteVelocity nv, KantiboModule1& m) {
    const bool oldMega = rule.oldMsb == kMegaVoiceMsb;
    const bool newMega = rule.newMsb == kMegaVoiceMsb;
    // A target without Mega Voices only loses them: an old Mega Voice is scaled to standard. A new
    // Mega Voice gets no velocity rule there, since KitRule acts only for MSB 127.
    if (!rule.megaVoiceModel) return oldMega ? MegaToStandard(rule.oldCode, nv) : KitRule(rule, nv, m);
    if (oldMega && !newMega) return MegaToStandard(rule.oldCode, nv);
    if (oldMega && newMega) return MegaToMega(rule.oldCode, rule.newCode, nv);
    if (!newMega) return KitRule(rule, nv, m);
    return StandardToMega(rule.newCode, nv);
}

}  // namespace

void ProcessEdit(KantiboModule1& m, UiPort& ui, const std::string& oldCode, const std::string& newCode, int channel,
                 int64_t fromOffset, int64_t toOffset, int noteShift) {
    const bool converting = IsConvertingVoiceMode(m.catalogue.VoiceMode);
    const EditRule rule{oldCode, newCode, BankMsbOfCode(oldCode), BankMsbOfCode(newCode),
                        IsMegaVoiceModel(m.catalogue.TargetModel)};
    auto& image = m.image.FileImage;
    try {
        ForEachNoteEvent(image, [&](const NoteEventRef& event) {
            if (event.channel != channel || event.position < fromOffset || event.position > toOffset - 2) return;
            NoteVelocity nv{image.at(event.noteOffset), image.at(event.noteOffset + 1)};
            if (converting) nv = ApplyRules(rule, nv, m);
            // Velocity is capped at 127 before it is written, so a rescaled value stays a data
            // byte.
            image.set(event.noteOffset + 1, std::min(nv.velocity, 127));
            // TransposedNote receives the note after the rules, so a remapped kit note is shifted
            // too.
            image.set(event.noteOffset, TransposedNote(nv.note, noteShift));
        });
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "Process Edit");
    }
}

void MakeVoiceFile() {}

}  // namespace kantibo
