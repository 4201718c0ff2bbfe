/*
 * Rewrites the bytes of a Mega Voice program change through one substitution table. The five
 * per-table entry points and ApplyMegaVoiceTable all go through Substitute, which looks up
 * CurrentVoiceCode and patches the bank MSB, bank LSB and program bytes. MegaVoiceTableFor picks a
 * table from the voice mode and target model, and MegaVoiceRows turns that choice into rows. None
 * gives an empty span, so Substitute finds no row and changes nothing.
 */
#include "voices/MegaVoiceSubstitution.h"

#include "foundation/RuntimeError.h"
#include "voices/DataBytePatch.h"
#include "voices/MegaVoiceTableGM.h"
#include "voices/MegaVoiceTablePanel.h"
#include "voices/MegaVoiceTablePanelOther.h"
#include "voices/MegaVoiceTableS900.h"
#include "voices/MegaVoiceTableXG.h"
#include "voices/ModelGroups.h"

namespace kantibo {

namespace {

// The channel is checked only after a row matches, so an unlisted code never raises an error even
// on a bad channel.
void Substitute(ByteImage& image, VoiceState& voice, int64_t programAt, std::span<const MegaVoiceRow> table) {
    const MegaVoiceRow* row = FindMegaVoiceRow(table, voice.CurrentVoiceCode);
    if (row == nullptr) return;
    const int channel = voice.CurrentChannel;
    if (channel < 1 || channel > 16) throw RuntimeError(kErrSubscript);
    const auto ch = static_cast<size_t>(channel);
    // PatchDataByte skips offset 0, so a channel without bank select gets only its program byte
    // rewritten.
    PatchDataByte(image, voice.ChannelMsbOffset[ch], row->msb);
    PatchDataByte(image, voice.ChannelLsbOffset[ch], row->lsb);
    PatchDataByte(image, programAt, row->program);
    // Only rows with a recorded program update ChannelProgram. Every row of the S900 table leaves
    // it as read.
    if (row->recordedProgram != kProgramNotRecorded) voice.ChannelProgram[ch] = row->recordedProgram;
}

}  // namespace

void ConvertMegaVoicePanel(ByteImage& image, VoiceState& voice, int64_t programAt) {
    Substitute(image, voice, programAt, kMegaVoicePanelTable);
}
void ConvertMegaVoiceS900(ByteImage& image, VoiceState& voice, int64_t programAt) {
    Substitute(image, voice, programAt, kMegaVoiceS900Table);
}
void ConvertMegaVoicePanelOther(ByteImage& image, VoiceState& voice, int64_t programAt) {
    Substitute(image, voice, programAt, kMegaVoicePanelOtherTable);
}
void ConvertMegaVoiceXG(ByteImage& image, VoiceState& voice, int64_t programAt) {
    Substitute(image, voice, programAt, kMegaVoiceXGTable);
}
void ConvertMegaVoiceGM(ByteImage& image, VoiceState& voice, int64_t programAt) {
    Substitute(image, voice, programAt, kMegaVoiceGMTable);
}

// The Panel modes never reach the XG or GM checks. A Panel target that none of the three tests
// names, such as TYROS2 or either sound card, gets None.
MegaVoiceTable MegaVoiceTableFor(std::string_view voiceMode, std::string_view targetModel) {
    if (IsPanelVoiceMode(voiceMode)) {
        if (UsesMegaVoicePanelTable(targetModel)) return MegaVoiceTable::Panel;
        if (targetModel == "PSR-S900") return MegaVoiceTable::S900;
        if (IsOlderPanelModel(targetModel)) return MegaVoiceTable::PanelOther;
        return MegaVoiceTable::None;
    }
    // In "XG" every target except the GM sound card uses the XG table, and "GM" uses the GM table
    // for every target.
    if (voiceMode == "XG") return targetModel == kGmSoundCardModel ? MegaVoiceTable::None : MegaVoiceTable::XG;
    if (voiceMode == "GM") return MegaVoiceTable::GM;
    return MegaVoiceTable::None;
}

std::span<const MegaVoiceRow> MegaVoiceRows(MegaVoiceTable table) {
    switch (table) {
    case MegaVoiceTable::Panel: return kMegaVoicePanelTable;
    case MegaVoiceTable::S900: return kMegaVoiceS900Table;
    case MegaVoiceTable::PanelOther: return kMegaVoicePanelOtherTable;
    case MegaVoiceTable::XG: return kMegaVoiceXGTable;
    case MegaVoiceTable::GM: return kMegaVoiceGMTable;
    case MegaVoiceTable::None: break;
    }
    // Reached only for None: the empty span makes Substitute a no-op.
    return {};
}

void ApplyMegaVoiceTable(MegaVoiceTable table, ByteImage& image, VoiceState& voice, int64_t programAt) {
    Substitute(image, voice, programAt, MegaVoiceRows(table));
}

}  // namespace kantibo
